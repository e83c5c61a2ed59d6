/*
 * Paints the canvas one to one, copying just the area a paint event asks for, and reports a double
 * click as a signal; the canvas must outlive the widget.
 */
#include "graph/GraphImage.h"

#include "graph/Canvas.h"

#include <QPaintEvent>
#include <QPainter>

namespace corvane {

GraphImage::GraphImage(const Canvas& canvas, QWidget* parent) : QWidget(parent), m_canvas(canvas) {
    setFixedSize(canvas.width(), canvas.height());
}

void GraphImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), m_canvas.image(), event->rect());
}

void GraphImage::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace corvane
