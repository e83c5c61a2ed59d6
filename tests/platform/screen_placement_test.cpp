// Windows open wholly inside the screen's available area, wherever they were stored or put.
#include "TempSettings.h"
#include "platform/FormStorage.h"
#include "platform/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace corvane {

namespace {
QRect available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
bool inside(const QWidget& window) {
    return available().contains(window.frameGeometry());
}
} // namespace

TEST(ScreenPlacement, AFrameIsMovedInAndShrunkOnlyWhereItMustBe) {
    const QRect area(0, 30, 800, 570); // a panel along the top
    const std::pair<QRect, QRect> cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},   // inside: untouched
        {{700, 100, 300, 200}, {500, 100, 300, 200}},   // past the right edge
        {{100, 500, 300, 200}, {100, 400, 300, 200}},   // past the bottom
        {{-50, 0, 300, 200}, {0, 30, 300, 200}},        // off the left and under the panel
        {{2400, 1500, 600, 400}, {200, 200, 600, 400}}, // stored on a larger screen
        {{10, 40, 1600, 1000}, {0, 30, 800, 570}},      // larger than the area
    };
    for (const auto& [frame, fitted] : cases)
        EXPECT_EQ(fittedFrame(frame, area), fitted) << frame.x() << "," << frame.y();
}

TEST(ScreenPlacement, AStoredPositionOffTheScreenIsMovedIn) {
    TempSettings temp;
    QWidget form;
    form.setObjectName("PlacedForm");
    new FormStorage(&form, "Placed", {}, true);
    temp.set("Placed/PixelsPerInch", QString::number(form.logicalDpiY()));
    const QRect area = available();
    const QRect far(area.right() + 600, area.bottom() + 400, 300, 200);
    temp.set("Placed/NormPos", QStringLiteral("%1,%2,%3,%4")
                                   .arg(far.left())
                                   .arg(far.top())
                                   .arg(far.left() + far.width())
                                   .arg(far.top() + far.height()));
    form.show();
    EXPECT_TRUE(inside(form)) << form.frameGeometry().x() << "," << form.frameGeometry().y();
    EXPECT_EQ(form.size(), QSize(300, 200));
}

TEST(ScreenPlacement, EveryShownWindowIsKeptOnTheScreen) {
    keepWindowsOnScreen();
    const QRect area = available();
    QWidget tall;
    tall.resize(area.width() / 2, area.height() + 200);
    tall.move(area.right() - 10, area.top() + 50);
    tall.show();
    EXPECT_TRUE(inside(tall));
    EXPECT_EQ(tall.frameGeometry().height(), area.height());

    QWidget child(&tall); // not a window: left where it is
    child.setGeometry(-20, -20, 40, 40);
    child.show();
    EXPECT_EQ(child.pos(), QPoint(-20, -20));
}

} // namespace corvane
