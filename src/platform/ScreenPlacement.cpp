/*
 * Keeps windows inside the usable screen area. An event filter on the application object sees the
 * Show events of its widgets and hands top-level windows to keepOnScreen, which applies the
 * rectangle that fittedFrame computes.
 */
#include "platform/ScreenPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace corvane {

namespace {
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            // Other window types, such as popups and tooltips, keep the position they were given.
            if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
                keepOnScreen(widget);
        }
        // The event is only observed; returning true would stop the widget from receiving it.
        return false;
    }
};
} // namespace

QRect fittedFrame(const QRect& frame, const QRect& available) {
    QRect r = frame;
    r.setWidth(std::min(r.width(), available.width()));
    r.setHeight(std::min(r.height(), available.height()));
    // The size is already limited, so moving one edge in cannot push the opposite one out. A frame
    // 400 wide at x 1800, on an area from 0 to 1919, moves to x 1520.
    if (r.right() > available.right()) r.moveRight(available.right());
    if (r.bottom() > available.bottom()) r.moveBottom(available.bottom());
    if (r.left() < available.left()) r.moveLeft(available.left());
    if (r.top() < available.top()) r.moveTop(available.top());
    return r;
}

void keepOnScreen(QWidget* window) {
    if (window->isMaximized() || window->isFullScreen()) return;
    const QRect outer = window->frameGeometry();
    // The screen that shows the window's middle; one that shows none of it, the window's own.
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) screen = window->screen();
    if (!screen) return;
    const QRect fitted = fittedFrame(outer, screen->availableGeometry());
    if (fitted == outer) return;
    // resize() takes the size without the frame but move() places the frame's corner, so the
    // frame's share is subtracted from the size only.
    const QSize frame = outer.size() - window->geometry().size();
    window->resize((fitted.size() - frame).expandedTo(window->minimumSize()));
    window->move(fitted.topLeft());
}

void keepWindowsOnScreen() {
    static ScreenKeeper* keeper = nullptr;
    // Later calls do nothing, so the filter is installed once. The application object must already
    // exist, as it owns the keeper.
    if (keeper) return;
    keeper = new ScreenKeeper(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace corvane
