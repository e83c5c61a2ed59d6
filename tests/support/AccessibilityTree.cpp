/*
 * Finds controls that a screen reader could not announce properly. unnamedControls starts walk at
 * the window's accessibility node; walk goes down depth first, skips hidden branches and collects
 * offenders in one shared list. spokenName asks the same interface for a single widget.
 */
#include "AccessibilityTree.h"

#include <QAccessible>
#include <QWidget>

namespace corvane {

namespace {
// Containers and the parts of scroll areas are not controls a person names.
bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::Splitter:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
    case QAccessible::Grip:
    case QAccessible::Border:
    case QAccessible::NoRole:
        return false;
    // Roles not listed count as controls, so an unforeseen one gets reported rather than missed.
    default:
        return true;
    }
}

// A screen reader reads the items of lists, tables and text boxes through the control itself.
bool hasOwnItems(QAccessible::Role role) {
    return role == QAccessible::Table || role == QAccessible::List || role == QAccessible::ComboBox ||
           role == QAccessible::EditableText || role == QAccessible::SpinBox || role == QAccessible::Tree;
}

void walk(QAccessibleInterface* node, QStringList& out) {
    if (!node || !node->isValid()) return;
    auto* widget = qobject_cast<QWidget*>(node->object());
    // Visibility is judged relative to the window, so this works even when the window itself is
    // not shown. A hidden widget takes its whole subtree with it.
    if (widget && !widget->isVisibleTo(widget->window())) return;
    const QAccessible::Role role = node->role();
    if (widget && isControl(role)) {
        const QString name = node->text(QAccessible::Name);
        if (name.trimmed().isEmpty() || name == widget->objectName())
            out << QStringLiteral("%1 (role %2)").arg(widget->objectName()).arg(int(role));
    }
    // This comes after the name check: the list or table itself still needs a name, only its items
    // are passed over.
    if (hasOwnItems(role)) return;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), out);
}
} // namespace

QString spokenName(QWidget* widget) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QString();
}

QStringList unnamedControls(QWidget* window) {
    QStringList out;
    walk(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

} // namespace corvane
