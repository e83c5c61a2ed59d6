#include "IndicatorLamp.h"

#include <QMouseEvent>
#include <QPainter>

IndicatorLamp::IndicatorLamp(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
}

void IndicatorLamp::setValue(bool on) {
    if (on == m_value) return;
    m_value = on;
    update();
}

void IndicatorLamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = m_value ? litColor() : unlitColor();
    painter.fillRect(rect(), color);
    painter.setPen(color.darker(160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void IndicatorLamp::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

// Like a button: the click counts when the press is released over the lamp.
void IndicatorLamp::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
