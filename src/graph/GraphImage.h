#pragma once

#include <QWidget>

namespace corvane {

class Canvas;

// Shows the graph's picture at its own size; a double click asks for a clear.
class GraphImage : public QWidget {
    Q_OBJECT
public:
    GraphImage(const Canvas& canvas, QWidget* parent);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const Canvas& m_canvas;
};

} // namespace corvane
