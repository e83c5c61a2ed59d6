/*
 * Exercises RemoteServer over loopback TCP without the form. The constructor routes the server's
 * port writes through portWrite into toPort and its logLine signal into log, and SetUp then starts
 * it on a free port. A client's line is either handled as a dot command or forwarded to toPort,
 * and sendToAll carries text back to the clients. Some tests set onPortWrite to make a write wait
 * or throw. Results need events to run, so a test first waits for one effect and then checks the
 * state that goes with it.
 */
#include "RecordingServices.h"
#include "TestClient.h"
#include "WaitUntil.h"
#include "platform/Guard.h"
#include "platform/Wait.h"
#include "remote/DateTimeText.h"
#include "remote/RemoteServer.h"
#include "remote/TcpSrvClient.h"

#include <QTcpServer>
#include <gtest/gtest.h>

namespace corvane {

namespace {
const QByteArray kGreeting = "Welcome to Corvane  server\r\n";
// Lines here end in LF CR, not CR LF, and the reply is compared byte for byte.
const QByteArray kHelp = "Commands:\n\r  .exit\n\r  .who\n\r  .time\n\r  .connect\n\r  .time\n\r";

class RemoteServerTest : public ::testing::Test {
protected:
    RemoteServerTest()
        : server({[this](const std::string& bytes) { portWrite(bytes); }, [this] { ++connectPresses; }}) {
        QObject::connect(&server, &RemoteServer::logLine, [this](const QString& line) { log << line; });
    }

    void SetUp() override {
        port = freePort();
        ASSERT_TRUE(server.listen(QString::number(port)));
    }

    void portWrite(const std::string& bytes) {
        // The handler runs before the bytes are recorded. A line whose handler throws is therefore
        // missing from toPort, and one whose handler waits is recorded only after the wait.
        if (onPortWrite) onPortWrite(bytes);
        toPort.push_back(bytes);
    }

    std::unique_ptr<TestClient> connectClient() {
        auto client = std::make_unique<TestClient>(port);
        EXPECT_TRUE(client->connected());
        EXPECT_EQ(client->receive(kGreeting), kGreeting);
        return client;
    }

    bool portReceived(size_t count) {
        // More writes than asked for also satisfy this, so tests that need an exact number compare
        // toPort afterwards.
        return waitUntil([&] { return toPort.size() >= count; });
    }

    bool logged(const QString& line) {
        return waitUntil([&] { return log.contains(line); });
    }

    // Connect times come from the fixed clock in services, so the expected duration is zero
    // however long a test runs.
    QString disconnectLine() const { return "Client disconnecting: 127.0.0.1   Duration: 00:00:00"; }

    RecordingServices services;
    std::vector<std::string> toPort;
    std::function<void(const std::string&)> onPortWrite;
    int connectPresses = 0;
    QStringList log;
    // Declared after the data its callbacks touch, so it is built after that data and destroyed
    // before it.
    RemoteServer server;
    quint16 port = 0;
};

using Writes = std::vector<std::string>;
} // namespace

TEST_F(RemoteServerTest, GreetsEveryClientAndLogsItsComingAndGoing) {
    EXPECT_EQ(log, QStringList{QString("Waiting for clients on port %1 ...").arg(port)});
    auto client = connectClient();
    EXPECT_TRUE(logged(QString("Client connected. Remote: 127.0.0.1/%1 Local: 127.0.0.1/%2")
                           .arg(client->localPort())
                           .arg(port)));
    ASSERT_EQ(server.clients().size(), 1u);
    EXPECT_EQ(server.clients()[0]->ConnectTime, services.fixedNow);

    client->close();
    EXPECT_TRUE(logged(disconnectLine()));
    // Waited for separately, so the test does not depend on whether the log line or the removal
    // comes first.
    EXPECT_TRUE(waitUntil([&] { return server.clients().empty(); }));
}

TEST_F(RemoteServerTest, OtherLinesGoToThePortRawWithCrLf) {
    auto client = connectClient();
    // Editing is done before forwarding: "AB\bC" becomes "AC", and the TAB after "A" fills with
    // seven blanks up to column 8. The second CR of "x\r\r\n" is dropped. A leading blank or an
    // extra letter, as in " .who" and ".whom", makes a line ordinary text.
    const Writes expected = {"AT\r\n", "AC\r\n",   "A       B\r\n", "\r\n",      " .who\r\n",
                             "x\r\n",  "A\nB\r\n", "$0D%DLY10\r\n", ".whom\r\n", "caf\xE9\r\n"};
    const QByteArray typed =
        "AT\r\nAB\bC\r\nA\tB\r\n\r\n .who\r\nx\r\r\nA\nB\r\n$0D%DLY10\r\n.whom\r\ncaf\xE9\r\n";

    client->send(typed);
    ASSERT_TRUE(portReceived(expected.size()));
    EXPECT_EQ(toPort, expected);
    // LastLine keeps its line end, while the log entry shows the text without it.
    EXPECT_EQ(server.clients()[0]->LastLine, "caf\xE9\r\n");
    EXPECT_TRUE(log.contains("Received from 127.0.0.1: 'AT'"));
    EXPECT_TRUE(log.contains(QString::fromLatin1("Received from 127.0.0.1: 'caf\xE9'")));

    toPort.clear();
    // The same bytes sent singly must give the same lines, so neither editing nor line ends may
    // depend on how the input is split into reads.
    client->type(typed);
    ASSERT_TRUE(portReceived(expected.size()));
    EXPECT_EQ(toPort, expected);
    EXPECT_TRUE(client->takeAll().isEmpty()) << "forwarded lines get no reply";
}

TEST_F(RemoteServerTest, DotCommandsAnswerWithTheirReplies) {
    auto client = connectClient();
    client->send(".help\r\n");
    EXPECT_EQ(client->receive(kHelp), kHelp);
    client->send(".HeLP\r\n");
    EXPECT_EQ(client->receive(kHelp), kHelp);

    const QByteArray now = "16 Jan 2013 14:05:09\r\n";
    ASSERT_EQ(dateTimeText(services.fixedNow).toLatin1() + "\r\n", now) << "fixed locale expected";
    client->send(".time\r\n");
    EXPECT_EQ(client->receive("\r\n"), now);

    // Neither spelling of .exception gets a reply. As receive returns everything up to the end of
    // the help text, any earlier answer would show up in front of it.
    client->send(".connect\r\n.exception\r\n.EXCEPTION\r\n.help\r\n");
    EXPECT_EQ(client->receive(kHelp), kHelp) << "no reply before the help text";
    EXPECT_EQ(connectPresses, 1);
    EXPECT_TRUE(toPort.empty());
    EXPECT_TRUE(log.contains("Received from 127.0.0.1: '.exception'"));
}

TEST_F(RemoteServerTest, WhoListsClientsFromTheLastToTheFirst) {
    auto first = connectClient();
    auto second = connectClient();
    auto third = connectClient();
    second->send(".WHO\r\n");
    // The first client is listed last, so waiting for its line collects the whole reply.
    const QByteArray reply =
        second->receive(QByteArray::number(first->localPort()) + " 16 Jan 2013 14:05:09\r\n");
    EXPECT_EQ(reply, QByteArray("There are 3 connected clients:\r\n") +
                         "127.0.0.1:" + QByteArray::number(third->localPort()) + " 16 Jan 2013 14:05:09\r\n" +
                         "127.0.0.1:" + QByteArray::number(second->localPort()) +
                         " 16 Jan 2013 14:05:09\r\n" + "127.0.0.1:" + QByteArray::number(first->localPort()) +
                         " 16 Jan 2013 14:05:09\r\n");
    EXPECT_TRUE(first->takeAll().isEmpty());
}

TEST_F(RemoteServerTest, ExitClosesAndIgnoresWhatFollows) {
    auto client = connectClient();
    // Both lines leave in one write, so AFTER may already be at the server when .Exit is handled.
    // It must still not reach the port.
    client->send(".Exit\r\nAFTER\r\n");
    EXPECT_TRUE(client->closedByServer());
    EXPECT_TRUE(logged(disconnectLine()));
    EXPECT_TRUE(toPort.empty());
}

TEST_F(RemoteServerTest, UnfinishedLineOverEightyBytesClosesTheClient) {
    auto client = connectClient();
    // Eighty pending bytes are just within the limit. Typing them singly makes the server see the
    // unfinished line grow.
    client->type(QByteArray(80, 'x'));
    client->send("\r\n");
    ASSERT_TRUE(portReceived(1));
    EXPECT_EQ(toPort[0], std::string(80, 'x') + "\r\n");

    const std::string longLine(1000, 'L');
    // This relies on the line end arriving in the same read as the text, because a longer
    // unfinished piece would break the limit.
    client->send(QByteArray::fromStdString(longLine + "\r\n"));
    ASSERT_TRUE(portReceived(2)) << "a complete line arriving in one piece is accepted";
    EXPECT_EQ(toPort[1], longLine + "\r\n");

    // The 81st byte goes over the limit and the client is closed.
    client->type(QByteArray(81, 'y'));
    EXPECT_TRUE(client->closedByServer());
    EXPECT_TRUE(logged(disconnectLine()));
    EXPECT_TRUE(log.contains("Line limit exceeded from 127.0.0.1. Closing."));
    EXPECT_EQ(toPort.size(), 2u) << "the dropped bytes never reach the port";
}

TEST_F(RemoteServerTest, UnfinishedLineIsTheLastLineWhenTheClientCloses) {
    auto client = connectClient();
    // "tail" has no line end. Closing turns it into a last line, which is forwarded with CR LF
    // added and logged before the disconnect.
    client->send("first\r\ntail");
    client->close();
    EXPECT_TRUE(logged(disconnectLine()));
    EXPECT_EQ(toPort, (Writes{"first\r\n", "tail\r\n"}));
    EXPECT_LT(log.indexOf("Received from 127.0.0.1: 'tail'"), log.indexOf(disconnectLine()));
}

TEST_F(RemoteServerTest, SendToAllReachesEveryClientUnchanged) {
    auto first = connectClient();
    auto second = connectClient();
    server.sendToAll("line\r\n");
    EXPECT_EQ(first->receive("line\r\n"), "line\r\n");
    EXPECT_EQ(second->receive("line\r\n"), "line\r\n");

    second->close();
    EXPECT_TRUE(logged(disconnectLine()));
    // The length is given because the text starts with a NUL byte, which would otherwise end it at
    // once.
    server.sendToAll(std::string("\0\xFF\n\r", 4));
    EXPECT_EQ(first->receive("\n\r"), QByteArray("\0\xFF\n\r", 4));
}

TEST_F(RemoteServerTest, ClientThatStopsReadingIsDroppedAndTheOthersGoOn) {
    auto reader = connectClient();
    QTcpSocket stalled;
    stalled.setReadBufferSize(1); // takes nothing more from the line once a byte waits
    stalled.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(waitUntil([&] { return server.clients().size() == 2; }));

    const std::string chunk(64 * 1024, 'D');
    size_t sent = 0;
    // The line's own buffers take some megabytes before the server has to keep anything.
    while (server.clients().size() == 2 && sent < 256u * 1024 * 1024) {
        // Each pass sends 64 KiB, and the 256 MiB bound ends the loop after 4096 passes if the
        // stalled client is never dropped. Emptying the reader and running events in waitMs keeps
        // the healthy client reading throughout.
        server.sendToAll(chunk);
        sent += chunk.size();
        reader->takeAll();
        waitMs(1);
    }
    EXPECT_TRUE(logged("Client not reading: 127.0.0.1. Closing."));
    EXPECT_TRUE(waitUntil([&] { return server.clients().size() == 1; }));
    EXPECT_TRUE(logged(disconnectLine()));
    server.sendToAll("still here\r\n");
    // Some of the D bytes may still come before the text, so only the last 12 bytes, the length of
    // "still here\r\n", are compared.
    EXPECT_EQ(reader->receive("still here\r\n").right(12), "still here\r\n");
}

TEST_F(RemoteServerTest, StoppingRefusesNewClientsButKeepsTheConnectedOnes) {
    auto client = connectClient();
    server.stop();
    EXPECT_FALSE(server.isListening());
    TestClient refused(port);
    EXPECT_FALSE(refused.connected());

    client->send("still here\r\n");
    ASSERT_TRUE(portReceived(1));
    EXPECT_EQ(toPort[0], "still here\r\n");
    server.sendToAll("back\r\n");
    EXPECT_EQ(client->receive("back\r\n"), "back\r\n");

    // Listening again on the same port must work while a connection accepted earlier on it is
    // still open.
    ASSERT_TRUE(server.listen(QString::number(port)));
    auto later = connectClient();
    EXPECT_EQ(server.clients().size(), 2u);
}

TEST_F(RemoteServerTest, AnyListenFailureShowsThePortInUseMessage) {
    RemoteServer other({});
    QStringList otherLog;
    QObject::connect(&other, &RemoteServer::logLine, [&](const QString& line) { otherLog << line; });

    // The fixture's own server already holds this port. The other three texts fail as port
    // numbers: letters, nothing, and a value above 65535.
    EXPECT_FALSE(other.listen(QString::number(port)));
    EXPECT_FALSE(other.listen("abc"));
    EXPECT_FALSE(other.listen(""));
    EXPECT_FALSE(other.listen("70000"));
    EXPECT_EQ(services.messages(), (QStringList{QString("Remote Server Error\rPort %1 is in use.").arg(port),
                                                "Remote Server Error\rPort abc is in use.",
                                                "Remote Server Error\rPort  is in use.",
                                                "Remote Server Error\rPort 70000 is in use."}));
    EXPECT_TRUE(otherLog.isEmpty()) << "no waiting line for a server that does not listen";
}

TEST_F(RemoteServerTest, PrivilegedPortWithoutTheRightShowsThePortInUseMessage) {
    QTcpServer probe;
    quint16 privileged = 0;
    // Looks for a port the system denies this user. A port that can be bound is released and
    // passed over, and so is one that fails for another reason, such as being in use.
    for (quint16 p = 1000; p < 1024 && privileged == 0; ++p) {
        if (probe.listen(QHostAddress::AnyIPv4, p))
            probe.close();
        else if (probe.serverError() == QAbstractSocket::SocketAccessError)
            privileged = p;
    }
    if (privileged == 0) GTEST_SKIP() << "this user may bind ports below 1024";
    RemoteServer other({});
    EXPECT_FALSE(other.listen(QString::number(privileged)));
    EXPECT_EQ(services.messages(),
              QStringList{QString("Remote Server Error\rPort %1 is in use.").arg(privileged)});
}

TEST_F(RemoteServerTest, FailingLineHandlerClosesOnlyThatClient) {
    // Only this one line throws, so the bystander's line takes the normal path through the same
    // handler.
    onPortWrite = [](const std::string& bytes) {
        if (bytes == "boom\r\n") throw CorvaneError("port gone");
    };
    auto bystander = connectClient();
    auto client = connectClient();
    client->send("boom\r\nnever\r\n");
    EXPECT_TRUE(client->closedByServer());
    EXPECT_TRUE(log.contains("Client exception occured: CorvaneError: port gone"));
    EXPECT_TRUE(logged(disconnectLine()));

    bystander->send("fine\r\n");
    ASSERT_TRUE(portReceived(1));
    // "boom" is missing because its handler threw before the recording, and "never" because its
    // client was closed.
    EXPECT_EQ(toPort, Writes{"fine\r\n"});
}

TEST_F(RemoteServerTest, LinesStayInOrderWhileTheirHandlerWaits) {
    // Writing to the port may wait with events running; more input, other clients and
    // disconnects happen meanwhile.
    onPortWrite = [](const std::string&) { waitMs(3); };
    auto client = connectClient();
    auto other = connectClient();
    Writes expected;
    for (int i = 0; i < 30; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        expected.push_back(line);
        client->send(QByteArray::fromStdString(line));
        // An abort by another client in the middle of the series must not disturb this client's
        // lines.
        if (i == 10) other->abort();
    }
    client->send("rest");
    client->close();
    expected.push_back("rest\r\n");
    // The client has to stay listed until its queued lines are handled. The comparison of toPort
    // right after this wait depends on that.
    EXPECT_TRUE(waitUntil([&] { return server.clients().empty(); }));
    EXPECT_EQ(toPort, expected);
    // One line for the aborted client and one for the closed one, with neither logged twice.
    EXPECT_EQ(log.count(disconnectLine()), 2);
}

TEST_F(RemoteServerTest, GarbageNeverStopsTheServer) {
    onPortWrite = [](const std::string&) { waitMs(0); };
    {
        auto binary = connectClient();
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all += static_cast<char>(i);
        // LF comes before CR when counting up, so these 1024 bytes hold no CR LF pair and form one
        // line with the end added here.
        binary->send(all.repeated(4) + "\r\n");
        // A megabyte without a line end is over the limit.
        binary->send(QByteArray(1 << 20, '\x01'));
        EXPECT_TRUE(binary->closedByServer());
    }
    {
        auto flood = connectClient();
        flood->send(QByteArray("x\r\n").repeated(20000));
        // The binary client's line may be counted too, so the wait asks for at least this many.
        EXPECT_TRUE(waitUntil([&] { return toPort.size() >= 20000; }));
        flood->abort();
    }
    for (int i = 0; i < 20; ++i) {
        TestClient hasty(port);
        // Even rounds abort an established connection. Odd rounds send and abort without waiting
        // for the connection to be made.
        if (i % 2 == 0) {
            ASSERT_TRUE(hasty.connected());
        }
        hasty.send("half a li");
        hasty.abort();
    }
    // The earlier clients must all be gone before the last one connects, or .who would report more
    // than one.
    EXPECT_TRUE(waitUntil([&] { return server.clients().empty(); }));

    auto last = connectClient();
    last->send(".who\r\n");
    EXPECT_TRUE(last->receive("\r\n").startsWith("There are 1 connected clients:"));
}

} // namespace corvane
