// The driver on real pseudo-terminals: the test holds the far end, the driver opens the
// device end through a COM number mapped in the settings store.
#include "PtyPair.h"
#include "TempSettings.h"
#include "WaitUntil.h"
#include "platform/Wait.h"
#include "serial/ComDrv32.h"
#include "serial/PosixSerialBackend.h"

#include <QFile>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace corvane {

namespace {

// The driver counts ports from zero while the settings store uses the COM number itself, so 4 here
// and the 5 given to mapPort mean the same port.
constexpr TComPortNumber pnCOM5 = 4;

QByteArray allByteValues() {
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(static_cast<char>(i));
    return bytes;
}

// Leaves the device end as a login terminal would: line editing, echo, signals, CR mapping.
void makeCooked(const QString& devicePath) {
    // O_NOCTTY keeps the device from becoming the controlling terminal of the test process.
    const int fd = ::open(QFile::encodeName(devicePath).constData(), O_RDWR | O_NOCTTY);
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_GE(fd, 0);
    termios t{};
    ASSERT_EQ(tcgetattr(fd, &t), 0);
    // Each of these alters input: ICRNL turns byte 13 into 10, IXON swallows 17 and 19, and ISTRIP
    // clears the top bit, so 0xC1 would arrive as 0x41.
    t.c_iflag |= ICRNL | IXON | ISTRIP;
    t.c_oflag |= OPOST | ONLCR;
    // ICANON would hold input back until a line ends, and ECHO would send it back to the far end.
    t.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &t), 0);
    ::close(fd);
}

// Fixture with a driver set to COM5 and that number mapped to a fresh pseudo-terminal. The port
// starts closed, so a test can change settings before it opens it. Members are destroyed in
// reverse order, so the driver goes before the terminal and the settings store.
class PtyDriver : public ::testing::Test {
protected:
    TempSettings temp;
    PtyPair pty;
    TCommPortDriver driver;
    QByteArray received;
    std::vector<int> eventSizes;

    PtyDriver() {
        temp.mapPort(5, pty.devicePath());
        driver.setComPort(pnCOM5);
        driver.OnReceiveData = [this](TCommPortDriver*, const uint8_t* data, int size) {
            received.append(reinterpret_cast<const char*>(data), size);
            eventSizes.push_back(size);
        };
    }

    int32_t send(const QByteArray& bytes) {
        return driver.SendBytes(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                static_cast<int32_t>(bytes.size()));
    }
    // Waits until enough bytes have come, then compares the whole of what was received. Nothing
    // clears that buffer between calls, so a later call has to name the earlier bytes too, as in
    // "ab", "abc", "abcd".
    bool receivedExactly(const QByteArray& expected) {
        return waitUntil([&] { return received.size() >= expected.size(); }) && received == expected;
    }
};

} // namespace

TEST_F(PtyDriver, OpensExclusivelyClosesAndReopens) {
    ASSERT_TRUE(driver.OpenPort());
    EXPECT_TRUE(driver.IsOpen());
    // A pseudo-terminal has neither modem lines nor error counters.
    EXPECT_EQ(driver.ModemLines(), 0u);
    EXPECT_EQ(driver.TakeLineErrors(), 0u);

    TCommPortDriver second;
    second.setComPort(pnCOM5);
    EXPECT_FALSE(second.OpenPort());
    // Opening through the backend goes past the driver, which shows that the device itself is held
    // and not just the COM number.
    PosixSerialBackend direct;
    EXPECT_FALSE(direct.open(pty.devicePath()));

    driver.ClosePort();
    EXPECT_FALSE(driver.IsOpen());
    ASSERT_TRUE(second.OpenPort());
    second.ClosePort();
    ASSERT_TRUE(driver.OpenPort());
    // The far end was held open throughout, so the same pair still carries data after the device
    // end was closed and reopened.
    pty.write("again");
    EXPECT_TRUE(receivedExactly("again"));
}

TEST_F(PtyDriver, MissingDevicesAndNonTerminalsDoNotOpen) {
    // Replaces the fixture's mapping. The driver's number is not set again, so the path has to be
    // looked up when the port opens.
    temp.mapPort(5, temp.folder() + "/no-such-device");
    EXPECT_FALSE(driver.OpenPort());
    // An ordinary file exists and can be opened, but it has no terminal settings.
    QFile plain(temp.folder() + "/plain-file");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    temp.mapPort(5, plain.fileName());
    EXPECT_FALSE(driver.OpenPort());
    // The device is real and 65 in the driver's count is COM66, so the refusal comes from the
    // number alone.
    temp.mapPort(66, pty.devicePath());
    driver.setComPort(65);
    EXPECT_FALSE(driver.OpenPort());
    EXPECT_FALSE(driver.IsOpen());
}

TEST_F(PtyDriver, EveryByteValuePassesUnchangedBothWays) {
    // Done before the open, so the driver has to undo these modes itself.
    makeCooked(pty.devicePath());
    ASSERT_TRUE(driver.OpenPort());
    const QByteArray all = allByteValues();
    pty.write(all);
    EXPECT_TRUE(receivedExactly(all)) << "XON and XOFF are data without software flow control";
    EXPECT_EQ(send(all), 256);
    // An echo of the first direction would stand ahead of these bytes, and output processing would
    // put a 13 before the 10.
    EXPECT_EQ(pty.read(256), all) << "no echo, no output processing";
}

TEST_F(PtyDriver, ReceiveEventsHoldAtMostTheReadBuffer) {
    // Set before the open, because an open port ignores a new input buffer size.
    driver.setComPortInBufSize(16);
    driver.setComPortPollingDelay(10);
    ASSERT_TRUE(driver.OpenPort());
    const QByteArray bytes(40, 'x');
    pty.write(bytes);
    ASSERT_TRUE(receivedExactly(bytes));
    // Forty bytes in pieces of at most 16 need three events or more, at best 16, 16 and 8. The
    // terminal may hand them over in smaller pieces, so the count has no upper bound here.
    EXPECT_GE(eventSizes.size(), 3u);
    for (int size : eventSizes)
        EXPECT_LE(size, 16);
}

// A writer at full speed: a terminal hands out at most 4095 bytes per read, yet a poll takes
// what has gathered, in several events of at most the read buffer.
TEST_F(PtyDriver, AFastWriterLosesNothingAndAPollHandsOnSeveralEvents) {
    driver.setComPortInBufSize(8192);
    ASSERT_TRUE(driver.OpenPort());
    int eventsThisPoll = 0;
    int mostEventsInAPoll = 0;
    driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t* data, int size) {
        received.append(reinterpret_cast<const char*>(data), size);
        eventSizes.push_back(size);
        ++eventsThisPoll;
    };
    // Connected after the driver's own poll, so it runs at the end of each tick.
    QObject::connect(driver.findChild<QTimer*>(QStringLiteral("PollTimer")), &QTimer::timeout, [&] {
        // Keeps the highest count so far and starts the next tick from zero.
        mostEventsInAPoll = std::max(mostEventsInAPoll, eventsThisPoll);
        eventsThisPoll = 0;
    });
    QByteArray sent;
    // Running numbers make a lost, repeated or swapped stretch show up in the comparison.
    for (int i = 0; sent.size() < 200 * 1024; ++i)
        sent += QByteArray::number(i) + ',';
    // Writing from a second thread leaves this one free to run the polls that empty the terminal.
    std::thread writer([&] { pty.write(sent); });
    const bool all = waitUntil([&] { return received.size() >= sent.size(); });
    // Joined before the assertion, which returns from the test on failure: destroying a thread
    // that is still joinable ends the program.
    writer.join();
    ASSERT_TRUE(all);
    EXPECT_EQ(received, sent);
    EXPECT_LE(*std::max_element(eventSizes.begin(), eventSizes.end()), 8192);
    EXPECT_GT(mostEventsInAPoll, 1);
}

TEST_F(PtyDriver, ReceiveEventIsNotEnteredAgainWhileAHandlerWaits) {
    int depth = 0;
    int deepest = 0;
    bool bufferKept = true;
    driver.OnReceiveData = [&](TCommPortDriver*, const uint8_t* data, int size) {
        deepest = std::max(deepest, ++depth);
        const QByteArray copy(reinterpret_cast<const char*>(data), size);
        // Only the first call waits. Its bytes are appended after the wait, so the buffer is still
        // empty at this check.
        if (received.isEmpty()) {
            pty.write("second");
            waitMs(300); // several polls fall due meanwhile
            // A poll that read into the same buffer during the wait would have changed the bytes
            // under the handler.
            bufferKept = QByteArray(reinterpret_cast<const char*>(data), size) == copy;
        }
        received.append(copy);
        --depth;
    };
    ASSERT_TRUE(driver.OpenPort());
    pty.write("first");
    ASSERT_TRUE(receivedExactly("firstsecond"));
    // The bytes of "second" were due during the wait, yet they came in a call of their own after
    // the first had returned.
    EXPECT_EQ(deepest, 1);
    EXPECT_TRUE(bufferKept);
}

TEST_F(PtyDriver, ApplyingSettingsWhileOpenDiscardsPendingInput) {
    driver.setComPortPollingDelay(60000); // only ReadPending reads
    ASSERT_TRUE(driver.OpenPort());
    pty.write("stale");
    waitMs(200); // lets the pseudo-terminal carry the bytes to the device end
    // Writing a setting on an open port applies it at once, and that drops the unread "stale".
    driver.setComPortSpeed(br19200);
    pty.write("fresh");
    std::string text;
    // An open port with nothing to read gives 0, so the read is repeated until the bytes have
    // crossed.
    ASSERT_TRUE(waitUntil([&] { return driver.ReadPending(text) > 0; }));
    EXPECT_EQ(text, "fresh");
}

TEST_F(PtyDriver, ReadPendingCutsTheTextAtTheFirstZeroByteAndCountsAll) {
    driver.setComPortPollingDelay(60000);
    ASSERT_TRUE(driver.OpenPort());
    // Old content shows that a read of nothing on an open port empties the text; a closed port
    // leaves it alone.
    std::string text = "old";
    EXPECT_EQ(driver.ReadPending(text), 0);
    EXPECT_EQ(text, "") << "a read of nothing succeeds";

    // The length is given because the zero byte would otherwise end the literal after "ab".
    pty.write(QByteArray("ab\0cd\0", 6));
    int32_t count = 0;
    ASSERT_TRUE(waitUntil([&] { return (count = driver.ReadPending(text)) > 0; }));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(text, "ab");
    // A direct read hands its bytes to the caller and raises no receive event.
    EXPECT_TRUE(received.isEmpty());
}

TEST_F(PtyDriver, SendsAndTheirResults) {
    ASSERT_TRUE(driver.OpenPort());
    // Zero is the full count of an empty send, and SendText reports the same case as success.
    EXPECT_EQ(send(""), 0);
    EXPECT_TRUE(driver.SendText(""));
    EXPECT_TRUE(driver.SendText(std::string("he\0llo", 6)));
    EXPECT_EQ(pty.read(6), QByteArray("he\0llo", 6));
}

TEST_F(PtyDriver, SendThatFindsNoRoomGivesUpWithTheNegatedCountOfWhatWentOut) {
    driver.setOutputTimeout(100);
    ASSERT_TRUE(driver.OpenPort());
    const QByteArray big(1 << 20, 'z'); // more than the pseudo-terminal holds while nobody reads
    const int32_t result = send(big);
    // Has to stop the test on failure, since the next lines use the negated result as a length.
    ASSERT_LT(result, 0);
    // The far end holds as many bytes as the driver counted, and the read after this finds no
    // further one.
    EXPECT_EQ(pty.read(-result).size(), -result);
    EXPECT_TRUE(pty.read(1, 100).isEmpty());
}

TEST_F(PtyDriver, XoffHoldsOutputUnderSoftwareFlowControl) {
    driver.setComPortSwHandshaking(shXONXOFF);
    driver.setOutputTimeout(100);
    ASSERT_TRUE(driver.OpenPort());
    // The literal is split because a hex escape takes every hex digit that follows: "\x11b" would
    // be one escape and not XON followed by b.
    pty.write("a\x11"
              "b");
    ASSERT_TRUE(receivedExactly("ab")) << "XON is taken by the flow control";
    pty.write("\x13"
              "c");
    // The c was written after XOFF, so its arrival shows that XOFF has already taken effect before
    // the sends below.
    ASSERT_TRUE(receivedExactly("abc"));
    EXPECT_FALSE(driver.SendText("held"));
    // Nothing went out, and the negated count of nothing is plain 0.
    EXPECT_EQ(send("held"), 0);
    pty.write("\x11"
              "d");
    ASSERT_TRUE(receivedExactly("abcd"));
    EXPECT_TRUE(driver.SendText("go"));
    // These are the first bytes at the far end, so the held text was not kept and sent later.
    EXPECT_EQ(pty.read(2), "go");
}

TEST_F(PtyDriver, ClosedPortNeitherReceivesNorSends) {
    ASSERT_TRUE(driver.OpenPort());
    driver.ClosePort();
    pty.write("ignored");
    waitMs(200);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(driver.SendText("x"));
    // A closed port reports the largest 16-bit value and not the size of its output buffer.
    EXPECT_EQ(driver.OutputFree(), 65535);
    std::string text = "kept";
    EXPECT_EQ(driver.ReadPending(text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(pty.read(1, 100).isEmpty());
}

TEST_F(PtyDriver, FarEndClosedWhileDataFlowsClosesThePortAndReportsTheLossOnce) {
    QStringList lost;
    QByteArray receivedAtLoss;
    bool openAtLoss = true;
    driver.OnDeviceLost = [&](TCommPortDriver* sender, const QString& device) {
        lost << device;
        openAtLoss = sender->IsOpen();
        receivedAtLoss = received;
    };
    ASSERT_TRUE(driver.OpenPort());
    QByteArray sent;
    for (char c = 'a'; c <= 'h'; ++c) {
        const QByteArray chunk(3000, c);
        pty.write(chunk);
        sent += chunk;
        waitMs(20);
    }
    // Everything has to be in before the far end closes, so that the close cannot cost any of it.
    ASSERT_TRUE(receivedExactly(sent));
    pty.closeMaster();
    ASSERT_TRUE(waitUntil([&] { return !lost.isEmpty(); }));
    EXPECT_EQ(lost, QStringList{pty.devicePath()});
    EXPECT_FALSE(openAtLoss) << "the port is closed before the handler runs";
    EXPECT_EQ(receivedAtLoss, sent);
    EXPECT_FALSE(driver.IsOpen());
    EXPECT_FALSE(driver.findChild<QTimer*>(QStringLiteral("PollTimer"))->isActive());
    EXPECT_EQ(send("late"), 0);
    EXPECT_FALSE(driver.SendText("late"));
    waitMs(200);
    // Neither the two sends nor the time since then has reported the loss again.
    EXPECT_EQ(lost.size(), 1);

    PtyPair other;
    // The same driver recovers once its number leads to a live device; the handler and the bytes
    // received so far are kept.
    temp.mapPort(5, other.devicePath());
    ASSERT_TRUE(driver.OpenPort());
    other.write("alive");
    EXPECT_TRUE(receivedExactly(sent + "alive"));
}

// Between two polls only a send or a direct read meets the vanished device: it fails at once
// instead of waiting out the output time-out, and the loss is reported from there.
TEST_F(PtyDriver, SendOrDirectReadOnAVanishedDeviceFailsAtOnceAndReportsTheLoss) {
    struct Case {
        const char* name;
        // SendText's bool is turned into 1 or 0, so that one expected value, 0, means failure for
        // the three operations.
        std::function<int32_t(TCommPortDriver&)> operation;
    };
    const Case cases[] = {
        {"SendBytes",
         [](TCommPortDriver& d) { return d.SendBytes(reinterpret_cast<const uint8_t*>("x"), 1); }},
        {"SendText", [](TCommPortDriver& d) { return d.SendText("xyz") ? 1 : 0; }},
        {"ReadPending",
         [](TCommPortDriver& d) {
             std::string text;
             return d.ReadPending(text);
         }},
    };
    for (const Case& c : cases) {
        // A pair whose far end has been closed is spent, so each pass maps a new one.
        PtyPair device;
        temp.mapPort(5, device.devicePath());
        QStringList lost;
        driver.OnDeviceLost = [&](TCommPortDriver*, const QString& path) { lost << path; };
        // With a minute between polls, it is the operation that has to find the loss.
        driver.setComPortPollingDelay(60000);
        driver.setOutputTimeout(60000); // a send that waited would stall the test for a minute
        ASSERT_TRUE(driver.OpenPort()) << c.name;
        device.closeMaster();
        EXPECT_EQ(c.operation(driver), 0) << c.name;
        // Checked without waiting, so the handler must have run inside the call.
        EXPECT_EQ(lost, QStringList{device.devicePath()}) << c.name;
        EXPECT_FALSE(driver.IsOpen()) << c.name;
    }
}

} // namespace corvane
