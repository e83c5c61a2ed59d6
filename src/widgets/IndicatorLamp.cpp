/*
 * Paints a two-colour lamp and turns the mouse, the space bar and screen reader actions into one
 * clicked() signal. None of these inputs changes the value: the owner answers the signal with
 * setValue(), which repaints the lamp and announces the change.
 */
#include "widgets/IndicatorLamp.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace corvane {

namespace {
// A lamp as screen readers see it: an indicator that is on or off, or a check box for a lamp
// that the user toggles.
class LampAccessible : public QAccessibleWidget {
public:
    explicit LampAccessible(IndicatorLamp* lamp)
        : QAccessibleWidget(lamp, lamp->toggleable() ? QAccessible::CheckBox : QAccessible::Indicator) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = lamp()->toggleable();
        s.checked = lamp()->value();
        return s;
    }

    QStringList actionNames() const override {
        return lamp()->toggleable() ? QStringList{toggleAction()} : QStringList();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList();
    }
    void doAction(const QString& name) override {
        if (name == toggleAction() && lamp()->toggleable()) emit lamp()->clicked();
    }

private:
    IndicatorLamp* lamp() const { return static_cast<IndicatorLamp*>(widget()); }
};

// Qt asks the installed factories about objects of all kinds; null for anything but a lamp lets it
// go on to the others.
QAccessibleInterface* lampInterface(const QString&, QObject* object) {
    auto* lamp = qobject_cast<IndicatorLamp*>(object);
    return lamp ? new LampAccessible(lamp) : nullptr;
}
} // namespace

IndicatorLamp::IndicatorLamp(QWidget* parent) : QWidget(parent) {
    // A static initialiser runs once, for the first lamp, so the factory is registered a single
    // time however many lamps follow.
    static const bool installed = (QAccessible::installFactory(&lampInterface), true);
    Q_UNUSED(installed);
    setFixedSize(kWidth, kHeight);
}

void IndicatorLamp::setValue(bool on) {
    if (on == m_value) return;
    m_value = on;
    update();
    // The event says which states differ, not what they became: checked is set here also when the
    // lamp goes off. The new value is read from state(), so m_value has to be stored first.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void IndicatorLamp::setToggleable(bool on) {
    m_toggleable = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

void IndicatorLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = m_value ? litColor() : unlitColor();
    painter.fillRect(rect(), color);
    painter.setPen(color.darker(160));
    // A one-pixel outline reaches one pixel past the rectangle's size, so 22 by 14 is drawn as 21
    // by 13 to keep the right and bottom edges inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void IndicatorLamp::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

// Like a button: the click counts when the press is released over the lamp.
void IndicatorLamp::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared before the test, so a release outside the lamp ends the press too and cannot count
    // towards a later click.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void IndicatorLamp::keyPressEvent(QKeyEvent* event) {
    if (m_toggleable && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        emit clicked();
    else
        QWidget::keyPressEvent(event);
}

} // namespace corvane
