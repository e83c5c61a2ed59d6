/*
 * Gives a label a spoken name built from its fixed description and its current text. The first
 * panel installs a factory through which Qt gets an interface that answers name queries with
 * spokenName() and value queries with the text alone. Both are read at the time of the query, so
 * no copy has to be kept up to date.
 */
#include "widgets/StatusPanel.h"

#include <QAccessibleWidget>

namespace corvane {

namespace {
class StatusPanelAccessible : public QAccessibleWidget {
public:
    explicit StatusPanelAccessible(StatusPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* panel = static_cast<const StatusPanel*>(widget());
        if (t == QAccessible::Name) return panel->spokenName();
        if (t == QAccessible::Value) return panel->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* statusPanelInterface(const QString&, QObject* object) {
    auto* panel = qobject_cast<StatusPanel*>(object);
    // Null for other widgets sends Qt on to its remaining factories.
    return panel ? new StatusPanelAccessible(panel) : nullptr;
}
} // namespace

StatusPanel::StatusPanel(const QString& description, QWidget* parent) : QLabel(parent) {
    static const bool installed = (QAccessible::installFactory(&statusPanelInterface), true);
    Q_UNUSED(installed);
    // QLabel tells screen readers about a new text as a change of name while it has no fixed one.
    setAccessibleDescription(description);
}

QString StatusPanel::spokenName() const {
    return text().isEmpty() ? accessibleDescription()
                            : accessibleDescription() + QStringLiteral(": ") + text();
}

} // namespace corvane
