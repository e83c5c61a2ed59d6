/*
 * Exercises the small platform helpers: waits that keep events running, the guard that turns a
 * thrown error into a message, byte and text conversion, the settings path, file dialog filters
 * and the integer parser. What matters most to callers is that timers and other handlers run
 * inside waitMs and EventPump::poll, so state can change during the call and a handler can even
 * start another wait. Elapsed times are checked against lower bounds, since a busy machine can
 * stretch a wait.
 */
#include "RecordingServices.h"
#include "TempSettings.h"
#include "platform/Guard.h"
#include "platform/IntegerText.h"
#include "platform/Latin1.h"
#include "platform/QtServices.h"
#include "platform/SettingsFile.h"
#include "platform/Wait.h"

#include <QFile>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

namespace corvane {

TEST(Wait, ZeroMillisecondsStillRunsPendingEvents) {
    bool ran = false;
    // A zero timer fires when events are processed, so even a wait of 0 ms has to make a pass
    // through them.
    QTimer::singleShot(0, [&] { ran = true; });
    waitMs(0);
    EXPECT_TRUE(ran);
}

TEST(Wait, LastsAtLeastTheRequestedTimeAndRunsTimersMeanwhile) {
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(10);
    const long long start = tickMs();
    waitMs(120);
    EXPECT_GE(tickMs() - start, 120);
    // A 10 ms timer could fire about 12 times in 120 ms; asking for 3 leaves room for a slow
    // machine.
    EXPECT_GE(fired, 3);
}

TEST(Wait, NestedWaitsBothComplete) {
    bool innerDone = false;
    // The inner wait starts about 5 ms into the outer one and runs on the same stack, ending near
    // 35 ms. The outer wait must then carry on to its own 60 ms.
    QTimer::singleShot(5, [&] {
        waitMs(30);
        innerDone = true;
    });
    waitMs(60);
    EXPECT_TRUE(innerDone);
}

// A computation that polls the pump keeps timers and clicks served.
TEST(Wait, PumpServesEventsWhileTheCallerComputes) {
    EventPump pump;
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(2);
    // The loop does not sleep or wait, so poll is the one place where the timer can be served.
    for (const long long start = tickMs(); tickMs() - start < 100;)
        pump.poll();
    EXPECT_GE(fired, 5);
}

TEST(Guard, ShowsTheFailureTextAndReportsIt) {
    RecordingServices rec;
    // The exception stops at the guard, and the caller learns of it from the false result. The
    // call that succeeds adds no message, so the list has one entry.
    EXPECT_FALSE(guarded([] { throw CorvaneError("'CO' is not a valid integer value"); }));
    EXPECT_TRUE(guarded([] {}));
    EXPECT_EQ(rec.messages(), QStringList{"'CO' is not a valid integer value"});
}

// All 256 values are tried, zero included, which works because std::string keeps its length. Byte
// E9 becomes the character with the same number; it is not decoded as UTF-8.
TEST(Latin1, EveryByteRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    EXPECT_EQ(toBytes(fromBytes(all)), all);
    EXPECT_EQ(fromBytes(std::string("\xE9")), QString(QChar(0xE9)));
}

TEST(SettingsFile, LivesUnderXdgConfigHomeAndJoinsHandTypedLists) {
    TempSettings temp;
    EXPECT_EQ(settingsFilePath(), temp.folder() + "/corvane/corvane.ini");
    QFile file(settingsFilePath());
    // Opening a file for writing does not create its folder, so that has to exist first.
    std::filesystem::create_directories(std::filesystem::path(temp.folder().toStdString()) / "corvane");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[WindowState]\nNormPos=10,20,300,400\nPlain=text\n");
    file.close();
    auto s = openSettings();
    // QSettings splits an unquoted value at its commas into a list; settingsText must give back
    // the single text that was typed.
    EXPECT_EQ(settingsText(*s, "WindowState/NormPos"), "10,20,300,400");
    EXPECT_EQ(settingsText(*s, "WindowState/Plain"), "text");
    EXPECT_EQ(settingsText(*s, "WindowState/Missing", "dflt"), "dflt");
}

// The input alternates label and pattern, separated by bars. A pattern already shown in the label
// is not repeated, *.* becomes *, and a semicolon between patterns becomes a blank. The default
// extension is accepted with or without the star and is added just to a name that has none.
TEST(FileDialogs, ClassicFiltersAndDefaultExtensions) {
    // Each pattern once, and every file, extension or not, under "all files".
    EXPECT_EQ(qtFileFilter("All files (*.*)|*.*|Log files (*.log)|*.log"),
              "All files (*);;Log files (*.log)");
    EXPECT_EQ(qtFileFilter("Corvane Macro files|*.cmf|All files|*.*"),
              "Corvane Macro files (*.cmf);;All files (*)");
    EXPECT_EQ(qtFileFilter("All files (*.*)|*.*|HEX file (*.hex)|*.hex|BIN file (*.bin)|*.bin"),
              "All files (*);;HEX file (*.hex);;BIN file (*.bin)");
    EXPECT_EQ(qtFileFilter("Pictures|*.jpg;*.jpeg"), "Pictures (*.jpg *.jpeg)");
    EXPECT_EQ(withDefaultExtension("/tmp/a", "*.log"), "/tmp/a.log");
    EXPECT_EQ(withDefaultExtension("/tmp/a", ".cmf"), "/tmp/a.cmf");
    EXPECT_EQ(withDefaultExtension("/tmp/a.txt", "*.log"), "/tmp/a.txt");
    EXPECT_EQ(withDefaultExtension("/tmp/a", ""), "/tmp/a");
}

// Leading blanks are accepted and trailing ones are not. Hexadecimal input fills all 32 bits, so
// $FFFFFFFF is -1, while decimal 2147483648 is one above the largest value and fails. A sign or
// prefix without digits is no number either.
TEST(Convert, WholeNumbersAsUsersTypeThem) {
    const std::vector<std::pair<QString, std::optional<int32_t>>> cases = {{"7", 7},
                                                                           {"12", 12},
                                                                           {"  42", 42},
                                                                           {"-5", -5},
                                                                           {"+5", 5},
                                                                           {"$1F", 31},
                                                                           {"0x10", 16},
                                                                           {"$FFFFFFFF", -1},
                                                                           {"2147483647", 2147483647},
                                                                           {"-2147483648", INT32_MIN},
                                                                           {"", std::nullopt},
                                                                           {"CO", std::nullopt},
                                                                           {"7 ", std::nullopt},
                                                                           {"2147483648", std::nullopt},
                                                                           {"1.5", std::nullopt},
                                                                           {"$", std::nullopt},
                                                                           {"-", std::nullopt},
                                                                           {"$1G", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(parseInteger(text), expected) << text.toStdString();
    EXPECT_EQ(notAnIntegerMessage("M1"), "'M1' is not a valid integer value");
    // parseInteger reports bad text with an empty optional, but toInteger throws, so its callers
    // need a handler such as guarded.
    EXPECT_THROW(toInteger("x"), CorvaneError);
}

} // namespace corvane
