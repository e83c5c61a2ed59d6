/*
 * Tests the lamp from outside, through grabbed pixels, counted paint events, simulated mouse and
 * key input, and its accessible interface. Each test builds its own lamp, so no state passes
 * between them. Clicks are observed through the clicked signal, and the lamp's own value is
 * checked apart from it.
 */
#include "widgets/IndicatorLamp.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane {

namespace {
struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // False lets the event go on to the lamp, so counting does not stop the painting.
        return false;
    }
};

QColor centre(IndicatorLamp& lamp) {
    // The middle of the 22 by 14 lamp; grab() renders the widget even when it is not shown.
    return lamp.grab().toImage().pixelColor(11, 7);
}
} // namespace

TEST(IndicatorLamp, IsSilverWhenOffAndLimeWhenOn) {
    IndicatorLamp lamp;
    EXPECT_EQ(lamp.size(), QSize(22, 14));
    EXPECT_FALSE(lamp.value());
    EXPECT_EQ(centre(lamp), QColor(192, 192, 192));
    lamp.setValue(true);
    EXPECT_EQ(centre(lamp), QColor(0, 255, 0));
    EXPECT_TRUE(lamp.property("value").toBool());
    lamp.setProperty("value", false);
    EXPECT_EQ(centre(lamp), QColor(192, 192, 192));
}

TEST(IndicatorLamp, RepaintsOnlyWhenTheValueChanges) {
    IndicatorLamp lamp;
    PaintCounter paints;
    lamp.installEventFilter(&paints);
    lamp.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lamp));
    // Drains the paints that showing the window caused, so a later increase comes from setValue().
    QCoreApplication::processEvents();
    const int before = paints.count;
    lamp.setValue(true);
    QCoreApplication::processEvents();
    // One change may bring more than one paint, so the exact number is left open.
    EXPECT_GT(paints.count, before);
    const int afterChange = paints.count;
    lamp.setValue(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.count, afterChange);
}

TEST(IndicatorLamp, LeftClickEmitsClickedWithoutChangingTheValue) {
    IndicatorLamp lamp;
    QSignalSpy spy(&lamp, &IndicatorLamp::clicked);
    QTest::mouseClick(&lamp, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseClick(&lamp, Qt::RightButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(lamp.value());
}

TEST(IndicatorLamp, PressReleasedOutsideIsNoClick) {
    IndicatorLamp lamp;
    QSignalSpy spy(&lamp, &IndicatorLamp::clicked);
    QTest::mousePress(&lamp, Qt::LeftButton, {}, QPoint(5, 5));
    // The lamp is 22 wide, so x = 40 lies outside it.
    QTest::mouseRelease(&lamp, Qt::LeftButton, {}, QPoint(40, 5));
    EXPECT_EQ(spy.count(), 0);
}

TEST(IndicatorLamp, AToggleableLampTakesTheFocusAndTheSpaceBarAndReadsAsACheckBox) {
    for (bool toggleable : {false, true}) {
        IndicatorLamp lamp;
        lamp.setToggleable(toggleable);
        // On in both passes, so the checked state is seen to follow the value and not whether the
        // lamp is toggleable.
        lamp.setValue(true);
        QSignalSpy spy(&lamp, &IndicatorLamp::clicked);
        QTest::keyClick(&lamp, Qt::Key_Space);
        EXPECT_EQ(spy.count(), toggleable ? 1 : 0) << toggleable;
        EXPECT_EQ(lamp.focusPolicy(), toggleable ? Qt::StrongFocus : Qt::NoFocus);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&lamp);
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->role(), toggleable ? QAccessible::CheckBox : QAccessible::Indicator);
        EXPECT_TRUE(spoken->state().checked);
        EXPECT_EQ(spoken->state().checkable, toggleable);
        if (toggleable) {
            spoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            // The space bar gave the first click and the accessible toggle action gives the
            // second.
            EXPECT_EQ(spy.count(), 2);
        }
    }
}

} // namespace corvane
