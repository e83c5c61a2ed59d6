// The driver's rules against a scripted device: settings and their side effects, modem lines,
// line errors, the output queue and sends that find no room.
#include "RecordingServices.h"
#include "ScriptedSerialBackend.h"
#include "TempSettings.h"
#include "WaitUntil.h"
#include "platform/Guard.h"
#include "platform/Wait.h"
#include "serial/ComDrv32.h"

#include <QTimer>

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace corvane {

namespace {

// Fixture whose driver owns the scripted device through the unique_ptr; the raw pointer only lets
// a test script and inspect it and must not be deleted. It is declared before the driver because
// the driver's initializer uses it.
class ScriptedDriver : public ::testing::Test {
protected:
    TempSettings temp;
    ScriptedSerialBackend* device = new ScriptedSerialBackend;
    TCommPortDriver driver{std::unique_ptr<SerialBackend>(device)};

    int32_t send(const std::string& bytes) {
        return driver.SendBytes(reinterpret_cast<const uint8_t*>(bytes.data()),
                                static_cast<int32_t>(bytes.size()));
    }
};

// Takes the values in the field order of SerialSettings, so an expected value fits on one line.
SerialSettings settings(int32_t bps, int dataBits, SerialParity parity, SerialStopBits stopBits, bool rtsCts,
                        bool xonXoff) {
    return {bps, dataBits, parity, stopBits, rtsCts, xonXoff};
}

} // namespace

TEST_F(ScriptedDriver, StartsClosedWithItsInitialValues) {
    EXPECT_FALSE(driver.IsOpen());
    EXPECT_EQ(driver.ComPort(), pnCOM1);
    EXPECT_EQ(driver.ComPortSpeed(), br9600);
    EXPECT_EQ(driver.ComPortDataBits(), db8BITS);
    EXPECT_EQ(driver.ComPortStopBits(), sb1BITS);
    EXPECT_EQ(driver.ComPortParity(), ptNONE);
    EXPECT_EQ(driver.ComPortHwHandshaking(), hhNONE);
    EXPECT_EQ(driver.ComPortSwHandshaking(), shNONE);
    // Later tests count on this size: events of 2048 bytes, and 2048 bytes of room in an empty
    // output queue.
    EXPECT_EQ(driver.ComPortInBufSize(), 2048);
    EXPECT_EQ(driver.ComPortOutBufSize(), 2048);
    EXPECT_EQ(driver.ComPortPollingDelay(), 50);
    EXPECT_TRUE(driver.EnableDTROnOpen());
    EXPECT_EQ(driver.OutputTimeout(), 4000);
    EXPECT_EQ(driver.CustomBR(), 9600);
    // An unset handler converts to false.
    EXPECT_FALSE(driver.OnReceiveData);
}

TEST(BaudRate, EveryRateOfTheTable) {
    // Indexed by the enumerator itself, so the order has to follow the enum, with br110 as 0 and
    // no gaps.
    const int expected[] = {110,   300,   600,   1200,  2400,  4800,   9600,   14400,
                            19200, 28800, 38400, 56000, 57600, 115200, 128000, 256000};
    for (int rate = br110; rate <= br256000; ++rate)
        EXPECT_EQ(baudRateValue(static_cast<TComPortBaudRate>(rate)), expected[rate]);
}

TEST_F(ScriptedDriver, OpenUsesTheDeviceOfTheNumberAndAppliesEverything) {
    // Counted from zero, 2 is COM3, whose default device is ttyS2.
    driver.setComPort(2);
    // Bytes waiting before the open must not reach the program; the open discards them.
    device->input = "left over";
    ASSERT_TRUE(driver.OpenPort());
    EXPECT_EQ(device->openedPath, "/dev/ttyS2");
    EXPECT_EQ(device->settings, settings(9600, 8, SerialParity::None, SerialStopBits::One, false, false));
    EXPECT_TRUE(device->dtr);
    // Without RTS/CTS flow control the open leaves RTS low, while DTR follows EnableDTROnOpen,
    // which is on at the start.
    EXPECT_FALSE(device->rts);
    EXPECT_EQ(device->discardCalls, 1);
    EXPECT_TRUE(device->input.empty());

    // A second open changes nothing, and neither does a new number until the port reopens.
    driver.setComPort(3);
    EXPECT_TRUE(driver.OpenPort());
    // Still the one call from the first open: opening an open port succeeds without applying the
    // settings again.
    EXPECT_EQ(device->configureCalls, 1);
    EXPECT_EQ(device->openedPath, "/dev/ttyS2");
    driver.ClosePort();
    ASSERT_TRUE(driver.OpenPort());
    EXPECT_EQ(device->openedPath, "/dev/ttyS3");
}

TEST_F(ScriptedDriver, NumbersWithoutADeviceNeverOpen) {
    // Shows that a mapping cannot give COM65 a device; the loop reaches that number as port 64.
    temp.mapPort(65, "/dev/ttyS0");
    // These are COM57, 64, 65, 66 and 70. The first two have no default device but could be
    // mapped; the others cannot.
    for (int port : {56, 63, 64, 65, 69}) {
        driver.setComPort(port);
        EXPECT_FALSE(driver.OpenPort()) << port + 1;
        EXPECT_FALSE(driver.IsOpen());
        EXPECT_EQ(driver.LastOpenResult().failure, OpenFailure::NoDevice);
        EXPECT_EQ(driver.LastOpenResult().systemError, ENOENT);
        EXPECT_TRUE(driver.OpenedDevice().isEmpty());
    }
    // The driver gave up before it asked the backend to open anything.
    EXPECT_TRUE(device->openedPath.isEmpty());

    // The device's own reason comes through, with the path that was tried.
    driver.setComPort(pnCOM1);
    device->openResult = {OpenFailure::NoPermission, EACCES};
    EXPECT_FALSE(driver.OpenPort());
    EXPECT_EQ(driver.LastOpenResult().failure, OpenFailure::NoPermission);
    EXPECT_EQ(driver.LastOpenResult().systemError, EACCES);
    // The path stays readable after a failed open, whereas a number without a device leaves it
    // empty.
    EXPECT_EQ(driver.OpenedDevice(), "/dev/ttyS0");
    EXPECT_EQ(device->configureCalls, 0);

    // A default result means success and also has to replace the failure kept from the last
    // attempt.
    device->openResult = {};
    EXPECT_TRUE(driver.OpenPort());
    EXPECT_TRUE(driver.LastOpenResult());
}

TEST_F(ScriptedDriver, EverySettingWrittenWhileOpenIsAppliedAtOnce) {
    using S = SerialParity;
    using B = SerialStopBits;
    struct Case {
        std::function<void(TCommPortDriver&)> write;
        SerialSettings expected;
    };
    // The writes add up on one open port, so each expected value carries the earlier ones: 5 data
    // bits still stand beside the 115200 set before them. A custom rate of 31250 changes nothing
    // while br115200 is chosen, though it still applies the settings, and it comes into force with
    // brCustom.
    const Case cases[] = {
        {[](TCommPortDriver& d) { d.setComPortSpeed(br115200); },
         settings(115200, 8, S::None, B::One, false, false)},
        {[](TCommPortDriver& d) { d.setComPortDataBits(db5BITS); },
         settings(115200, 5, S::None, B::One, false, false)},
        {[](TCommPortDriver& d) { d.setComPortParity(ptMARK); },
         settings(115200, 5, S::Mark, B::One, false, false)},
        {[](TCommPortDriver& d) { d.setComPortStopBits(sb1HALFBITS); },
         settings(115200, 5, S::Mark, B::OneAndHalf, false, false)},
        {[](TCommPortDriver& d) { d.setComPortSwHandshaking(shXONXOFF); },
         settings(115200, 5, S::Mark, B::OneAndHalf, false, true)},
        {[](TCommPortDriver& d) { d.setComPortHwHandshaking(hhRTSCTS); },
         settings(115200, 5, S::Mark, B::OneAndHalf, true, true)},
        {[](TCommPortDriver& d) { d.setCustomBR(31250); },
         settings(115200, 5, S::Mark, B::OneAndHalf, true, true)},
        {[](TCommPortDriver& d) { d.setComPortSpeed(brCustom); },
         settings(31250, 5, S::Mark, B::OneAndHalf, true, true)},
        // Passed on unchecked: the device decides.
        {[](TCommPortDriver& d) { d.setCustomBR(0); }, settings(0, 5, S::Mark, B::OneAndHalf, true, true)},
    };
    ASSERT_TRUE(driver.OpenPort());
    // Starts from the call made by the open; from there each write must add exactly one.
    int applied = device->configureCalls;
    for (const Case& c : cases) {
        // Refilled for each case, so that every write has to discard input anew.
        device->input = "unread";
        c.write(driver);
        EXPECT_EQ(device->configureCalls, ++applied);
        EXPECT_EQ(device->settings, c.expected);
        EXPECT_TRUE(device->input.empty()) << "pending input is discarded";
    }
}

TEST_F(ScriptedDriver, ApplyDropsDtrAndRtsUnlessAskedOtherwise) {
    driver.setEnableDTROnOpen(false);
    ASSERT_TRUE(driver.OpenPort());
    EXPECT_FALSE(device->dtr);
    driver.SetDTR(true);
    driver.SetRTS(true);
    EXPECT_TRUE(device->dtr && device->rts);
    // Applying any setting puts both lines back to their rule, so levels set by hand are lost: DTR
    // falls because EnableDTROnOpen is off, RTS because there is no RTS/CTS.
    driver.setComPortSpeed(br19200);
    EXPECT_FALSE(device->dtr);
    EXPECT_FALSE(device->rts);

    // Under RTS/CTS the port asserts RTS itself, and DTR follows EnableDTROnOpen.
    driver.setEnableDTROnOpen(true);
    driver.setComPortHwHandshaking(hhRTSCTS);
    EXPECT_TRUE(device->dtr);
    EXPECT_TRUE(device->rts);
}

TEST_F(ScriptedDriver, RefusedSettingsLeaveThePortOpenAndTheRestApplied) {
    ASSERT_TRUE(driver.OpenPort());
    device->refuseSettings = true;
    // The open has raised DTR; lowering it behind the driver's back makes a second raise visible.
    device->dtr = false;
    device->input = "unread";
    driver.ApplySettings();
    EXPECT_TRUE(driver.IsOpen());
    // The device still has the rate from the open, as it took nothing from the refused call.
    EXPECT_EQ(device->settings->baudRate, 9600);
    EXPECT_TRUE(device->dtr);
    EXPECT_TRUE(device->input.empty());
}

TEST_F(ScriptedDriver, ClosedPortDoesNothingAndReportsNothing) {
    // The device has something to report for each query, so the zeros below come from the port
    // being closed.
    device->lines = {true, true, true, true};
    device->errors = {1, 1, 1, 1, 1};
    device->input = "waiting";
    // Only stored: a closed port passes no setting to the device.
    driver.setComPortSpeed(br600);
    driver.ApplySettings();
    driver.SetDTR(true);
    driver.SetRTS(true);
    driver.SetBreak(true);
    EXPECT_EQ(device->configureCalls, 0);
    EXPECT_FALSE(device->dtr || device->rts || device->breakOn);
    EXPECT_EQ(driver.ModemLines(), 0u);
    EXPECT_EQ(driver.TakeLineErrors(), 0u);
    EXPECT_EQ(driver.OutputFree(), 65535);
    EXPECT_EQ(send("abc"), 0);
    EXPECT_FALSE(driver.SendText("abc"));
    // An empty text leaves nothing unsent, so it succeeds even here, while "abc" fails.
    EXPECT_TRUE(driver.SendText(""));
    std::string text = "kept";
    EXPECT_EQ(driver.ReadPending(text), 0);
    // A closed port leaves the caller's text as it was; an open one with no data would empty it.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(device->input, "waiting");
    EXPECT_TRUE(device->output.empty());

    // ComPortInBufSize is ignored while open.
    ASSERT_TRUE(driver.OpenPort());
    // The buffer size is fixed while the port is open; this write is dropped and not kept for the
    // next open.
    driver.setComPortInBufSize(4);
    EXPECT_EQ(driver.ComPortInBufSize(), 2048);
}

TEST_F(ScriptedDriver, ModemLinesMapToTheirFlags) {
    ASSERT_TRUE(driver.OpenPort());
    // One input at a time shows that no two flags are swapped, and the last row that they combine.
    const std::pair<ModemInputs, TModemLines> cases[] = {
        {{}, 0},
        {{true, false, false, false}, msCTS},
        {{false, true, false, false}, msDSR},
        {{false, false, true, false}, msRING},
        {{false, false, false, true}, msRLSD},
        {{true, true, true, true}, msCTS | msDSR | msRING | msRLSD},
    };
    for (const auto& [lines, flags] : cases) {
        device->lines = lines;
        EXPECT_EQ(driver.ModemLines(), flags);
    }
}

TEST_F(ScriptedDriver, LineErrorsAreTakenOnce) {
    ASSERT_TRUE(driver.OpenPort());
    // Counts turn into flags: two framing errors give the same leFrame as one would.
    const std::pair<LineErrorCounts, TLineErrors> cases[] = {
        {{}, 0},
        {{2, 0, 0, 0, 0}, leFrame},
        {{0, 1, 0, 0, 0}, leParity},
        {{0, 0, 3, 0, 0}, leOverrun},
        {{0, 0, 0, 1, 0}, leBreak},
        {{0, 0, 0, 0, 1}, leRxOverflow},
        {{1, 1, 1, 1, 1}, leFrame | leParity | leOverrun | leBreak | leRxOverflow},
    };
    for (const auto& [counts, flags] : cases) {
        device->errors = counts;
        EXPECT_EQ(driver.TakeLineErrors(), flags);
        // The first call took the errors, so a second one straight after it finds none.
        EXPECT_EQ(driver.TakeLineErrors(), 0u);
    }
}

TEST_F(ScriptedDriver, OutputFreeIsTheRoomLeftInTheQueue) {
    ASSERT_TRUE(driver.OpenPort());
    // Room is the buffer size less the queue, 2048 - 100 = 1948. A queue longer than the buffer
    // gives 0; a plain subtraction, 2048 - 4095, would wrap around in the unsigned 16-bit result.
    const std::pair<int, uint16_t> cases[] = {{0, 2048}, {100, 1948}, {2047, 1}, {2048, 0}, {4095, 0}};
    for (const auto& [queued, free] : cases) {
        device->queuedOutput = queued;
        EXPECT_EQ(driver.OutputFree(), free) << queued;
    }
    // Unlike the input buffer size, this one takes effect on an open port: 8192 - 4095 = 4097.
    driver.setComPortOutBufSize(8192);
    device->queuedOutput = 4095;
    EXPECT_EQ(driver.OutputFree(), 4097);
}

TEST_F(ScriptedDriver, SendGivesUpWithTheNegatedCountWhenTheDeviceTakesNoMore) {
    ASSERT_TRUE(driver.OpenPort());
    // Kept short, because each send that finds no room waits this long before it gives up.
    driver.setOutputTimeout(30);
    // A null pointer is accepted as long as the size is 0.
    EXPECT_EQ(driver.SendBytes(nullptr, 0), 0);
    EXPECT_EQ(send("hello"), 5);
    EXPECT_TRUE(driver.SendText("!"));

    // Three of the five bytes of "world" fit, so the result is -3 and "wor" stays sent.
    device->outputRoom = 3;
    EXPECT_EQ(send("world"), -3);
    EXPECT_EQ(device->output, "hello!wor");
    EXPECT_FALSE(driver.SendText("more"));

    // A full output queue stops writing altogether.
    device->outputRoom = 100;
    // Equal to the output buffer size, so OutputFree is 0. The device would take 100 more bytes,
    // but the driver does not offer it any.
    device->queuedOutput = 2048;
    EXPECT_EQ(send("held"), 0);
    EXPECT_EQ(device->output, "hello!wor");
}

TEST_F(ScriptedDriver, ReceiveHandlerFailureIsShownAndPollingGoesOn) {
    // Collects the messages that would be shown to the user, so the test can compare them.
    RecordingServices services;
    std::string received;
    driver.OnReceiveData = [&](TCommPortDriver* sender, const uint8_t* data, int size) {
        EXPECT_EQ(sender, &driver);
        received.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        // Thrown after the bytes are stored, so the waits below can still see them. The second
        // delivery makes the text "badgood" and throws nothing.
        if (received == "bad") throw CorvaneError("handler failed");
    };
    ASSERT_TRUE(driver.OpenPort());
    device->input = "bad";
    ASSERT_TRUE(waitUntil([&] { return received == "bad"; }));
    device->input = "good";
    ASSERT_TRUE(waitUntil([&] { return received == "badgood"; }));
    EXPECT_EQ(services.messages(), QStringList{"handler failed"});
}

TEST_F(ScriptedDriver, ReceiveEventsHoldAtMostComPortInBufSizeBytes) {
    std::vector<int> sizes;
    driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t*, int size) { sizes.push_back(size); };
    ASSERT_TRUE(driver.OpenPort());
    // At 2048 bytes an event this makes 2048 + 2048 + 904.
    device->input = std::string(5000, 'x');
    ASSERT_TRUE(waitUntil([&] { return device->input.empty(); }));
    EXPECT_EQ(sizes, (std::vector<int>{2048, 2048, 904}));

    // A new size takes effect while closed, for polls and direct reads alike.
    driver.ClosePort();
    // Comes after the close, since an open port would ignore it.
    driver.setComPortInBufSize(4);
    ASSERT_TRUE(driver.OpenPort());
    sizes.clear();
    // Set after the open, which would have discarded it. Ten bytes at four an event give 4, 4 and
    // 2.
    device->input = "0123456789";
    ASSERT_TRUE(waitUntil([&] { return device->input.empty(); }));
    EXPECT_EQ(sizes, (std::vector<int>{4, 4, 2}));
    std::string text;
    device->input = "abcdef";
    // One direct read takes one buffer at most and leaves "ef" behind. No poll can come first,
    // because no events run between the two lines.
    EXPECT_EQ(driver.ReadPending(text), 4);
    EXPECT_EQ(text, "abcd");
}

TEST_F(ScriptedDriver, BufferOfARunningHandlerSurvivesASizeChange) {
    int calls = 0;
    bool intact = false;
    driver.OnReceiveData = [&](TCommPortDriver* sender, const uint8_t* data, int size) {
        // Only the first call changes the port; a later one would close and reopen it again and
        // discard input.
        if (++calls > 1) return;
        const std::string before(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        sender->ClosePort();
        // The port is closed here, so the new size is accepted while the handler still holds a
        // pointer into the old buffer. Freeing or resizing that buffer at once would leave the
        // pointer dangling.
        sender->setComPortInBufSize(4);
        sender->OpenPort();
        // Reads through the old pointer after the reopen, which is the moment the bytes have to be
        // still there.
        intact = std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) == before;
    };
    ASSERT_TRUE(driver.OpenPort());
    device->input = "0123456789";
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    EXPECT_TRUE(intact);
    device->input = "abcdef";
    std::string text;
    EXPECT_EQ(driver.ReadPending(text), 4) << "the new size holds once the handler has returned";
}

// A fast line: one poll hands on what is queued, in events of at most the read buffer, up to
// 64 KB, and the rest at the next poll.
TEST_F(ScriptedDriver, APollHandsOnUpTo64KBInEventsOfTheReadBuffer) {
    driver.setComPortInBufSize(8192);
    // Keeps the timer from firing during the test, so that only the two ticks raised below read
    // anything.
    driver.setComPortPollingDelay(60000);
    std::string received;
    std::vector<int> sizes;
    driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t* data, int size) {
        received.append(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
        sizes.push_back(size);
    };
    ASSERT_TRUE(driver.OpenPort());
    std::string sent;
    // 7 shares no factor with 256, so the low bytes run through all 256 values, zero included.
    for (int i = 0; i < 100000; ++i)
        sent += static_cast<char>(i * 7);
    device->input = sent;
    QTimer* poll = driver.findChild<QTimer*>(QStringLiteral("PollTimer")); // one tick at a time
    // Emits the timer's own signal, so the driver's poll runs within this call and its events can
    // be checked on the next line.
    QMetaObject::invokeMethod(poll, "timeout");
    // Eight events of 8192 bytes make 65536, the 64 KB limit of one poll.
    EXPECT_EQ(sizes, std::vector<int>(8, 8192));
    QMetaObject::invokeMethod(poll, "timeout");
    // 34464 bytes were left for the second tick: four full events and one of 1696, which makes 13
    // with the first eight.
    EXPECT_EQ(sizes.size(), 13u);
    EXPECT_EQ(sizes.back(), 100000 - 12 * 8192);
    EXPECT_EQ(received, sent);
}

TEST_F(ScriptedDriver, APollStopsWhenAHandlerClosesThePort) {
    int calls = 0;
    driver.OnReceiveData = [&](TCommPortDriver* sender, const uint8_t*, int) {
        ++calls;
        // More input is queued at this point, so the poll has to look at the port again after each
        // event before it reads on.
        sender->ClosePort();
    };
    ASSERT_TRUE(driver.OpenPort());
    device->input = std::string(10000, 'x');
    ASSERT_TRUE(waitUntil([&] { return calls == 1; }));
    // Long enough for several polls at the initial delay of 50 ms, had the timer gone on.
    waitMs(200);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(device->input.size(), 10000u - 2048u) << "nothing more is read from a closed port";
}

// An unplugged adapter: what arrived before is handed on first, then the port is closed and
// the loss reported, once.
TEST_F(ScriptedDriver, DeviceGoneIsReportedOnceAfterTheDataBeforeIt) {
    // Both handlers write to one list, so the order of data and loss can be checked.
    std::vector<std::string> events;
    driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t* data, int size) {
        events.emplace_back(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
    };
    driver.OnDeviceLost = [&](TCommPortDriver* sender, const QString& path) {
        EXPECT_FALSE(sender->IsOpen());
        events.push_back("lost " + path.toStdString());
    };
    // Splits the 36 bytes below into events of 16, 16 and 4, so the loss has to wait for more than
    // one event.
    driver.setComPortInBufSize(16);
    ASSERT_TRUE(driver.OpenPort());
    device->input = "last words before the cable came out";
    // Set while input is still waiting: the driver must drain it before it treats the device as
    // lost.
    device->gone = true;
    ASSERT_TRUE(waitUntil([&] { return !driver.IsOpen(); }));
    EXPECT_EQ(events,
              (std::vector<std::string>{"last words befor", "e the cable came", " out", "lost /dev/ttyS0"}));
    waitMs(200);
    EXPECT_EQ(events.size(), 4u);

    device->gone = false;
    ASSERT_TRUE(driver.OpenPort()) << "the adapter plugged in again";
    device->gone = true;
    // No poll runs between the line above and this send, so the send itself meets the loss and
    // reports it before it returns.
    EXPECT_EQ(send("abc"), 0);
    EXPECT_EQ(events.back(), "lost /dev/ttyS0");
    // One more than before: the reopened port reports its own loss, again once.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(ScriptedDriver, ADeviceLostHandlerMayReopenAndAFailingOneIsShown) {
    RecordingServices services;
    int losses = 0;
    driver.OnDeviceLost = [&](TCommPortDriver* sender, const QString&) {
        ++losses;
        // The device has to be back before the reopen below, or the port would be lost again at
        // the next read.
        device->gone = false;
        EXPECT_TRUE(sender->OpenPort());
        // Thrown after the reopen, to show that a failing handler gets its message shown and does
        // not undo the open port.
        throw CorvaneError("handler failed");
    };
    ASSERT_TRUE(driver.OpenPort());
    device->gone = true;
    ASSERT_TRUE(waitUntil([&] { return losses == 1; }));
    // The driver closed the port before it called the handler, so it must not close it again
    // afterwards.
    EXPECT_TRUE(driver.IsOpen());
    EXPECT_EQ(services.messages(), QStringList{"handler failed"});
    device->input = "back";
    std::string text;
    ASSERT_TRUE(waitUntil([&] { return driver.ReadPending(text) > 0; }));
    EXPECT_EQ(text, "back");
}

} // namespace corvane
