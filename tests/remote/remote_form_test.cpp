/*
 * Runs TremoteForm against loopback TCP clients and checks its controls, its log and what reaches
 * each side. The fixture stores a free port in temporary settings, creates the form and then finds
 * its controls by object name. Lines from a client come out at the first hook and land in toPort,
 * while .connect comes out at the second and raises connectPresses. Text given to lineReceived or
 * typed into Edit1 travels the other way, to the clients. The clients run on the test's event
 * loop, so network results show up only after a wait.
 */
#include "AccessibilityTree.h"
#include "RecordingServices.h"
#include "TempSettings.h"
#include "TestClient.h"
#include "WaitUntil.h"
#include "platform/SettingsFile.h"
#include "remote/remoteF.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace corvane {

namespace {
const QByteArray kGreeting = "Welcome to Corvane  server\r\n";
const QString kTitleLine = QStringLiteral("Corvane v1.9b - 20130116ß - by Mabrin");

class RemoteFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = freePort();
        // The form reads its port once, at creation, so the setting must be in place before the
        // form is made.
        settings.set("WindowState/TCP_Port", QString::number(port));
        form = std::make_unique<TremoteForm>(RemoteServer::Hooks{
            [this](const std::string& bytes) { toPort.push_back(bytes); }, [this] { ++connectPresses; }});
        form->show();
        enableCB = form->findChild<QCheckBox*>("enableCB");
        portEdit = form->findChild<QLineEdit*>("portEdit");
        memo = form->findChild<QPlainTextEdit*>("DisplayMemo");
        edit1 = form->findChild<QLineEdit*>("Edit1");
        button1 = form->findChild<QPushButton*>("Button1");
        // findChild gives null when no child has that name and type. Stopping here keeps the tests
        // from using a null pointer.
        ASSERT_TRUE(enableCB && portEdit && memo && edit1 && button1);
    }

    std::unique_ptr<TestClient> connectClient() {
        auto client = std::make_unique<TestClient>(port);
        EXPECT_TRUE(client->connected());
        // Takes the greeting out of the client's buffer, so the next receive in a test starts with
        // the reply under test.
        EXPECT_EQ(client->receive(kGreeting), kGreeting);
        return client;
    }

    QStringList logLines() const { return memo->toPlainText().split('\n'); }
    bool logged(const QString& line) const {
        return waitUntil([&] { return logLines().contains(line); });
    }
    QString waitingLine(quint16 p) const { return QString("Waiting for clients on port %1 ...").arg(p); }

    // Members are destroyed in reverse order, so the settings, the services and the data the hooks
    // write to all outlive the form.
    TempSettings settings;
    RecordingServices services;
    std::vector<std::string> toPort;
    int connectPresses = 0;
    quint16 port = 0;
    std::unique_ptr<TremoteForm> form;
    // The form owns these controls, and the pointers are valid only as long as it exists.
    QCheckBox* enableCB = nullptr;
    QLineEdit* portEdit = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLineEdit* edit1 = nullptr;
    QPushButton* button1 = nullptr;
};
} // namespace

TEST_F(RemoteFormTest, IsAToolWindowThatStartsStopped) {
    EXPECT_EQ(form->windowTitle(), "Remote Clients");
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(enableCB->text(), "enable");
    EXPECT_EQ(spokenName(enableCB), "enable");
    EXPECT_FALSE(enableCB->isChecked());
    EXPECT_EQ(button1->text(), "Test");
    EXPECT_EQ(spokenName(portEdit), "TCP port");
    EXPECT_EQ(spokenName(memo), "Event log");
    EXPECT_EQ(spokenName(edit1), "Send to clients");
    EXPECT_EQ(unnamedControls(form.get()), QStringList());
    bool portLabel = false;
    for (QLabel* label : form->findChildren<QLabel*>())
        portLabel |= label->text() == "port:" && label->buddy() == portEdit;
    EXPECT_TRUE(portLabel);

    EXPECT_EQ(portEdit->text(), QString::number(port));
    EXPECT_EQ(logLines(), QStringList{kTitleLine});
    EXPECT_FALSE(form->remoteEnabled());
    EXPECT_FALSE(form->server().isListening());
    TestClient refused(port);
    EXPECT_FALSE(refused.connected());
}

TEST_F(RemoteFormTest, PortIsReadAtCreationAndWrittenAtClose) {
    EXPECT_EQ(portEdit->text(), QString::number(port));
    // The new text must reach the settings on close and not before, which is why the old port is
    // read back first.
    portEdit->setText("2323");
    EXPECT_EQ(readSetting("WindowState", "TCP_Port"), QString::number(port)) << "written only at close";
    form->close();
    EXPECT_EQ(readSetting("WindowState", "TCP_Port"), "2323");

    // With the setting gone, a new form falls back to port 23.
    settings.open()->remove("WindowState/TCP_Port");
    TremoteForm fresh(RemoteServer::Hooks{});
    EXPECT_EQ(fresh.findChild<QLineEdit*>("portEdit")->text(), "23");
}

TEST_F(RemoteFormTest, ListensExactlyWhileEnabled) {
    enableCB->setChecked(true);
    EXPECT_TRUE(form->remoteEnabled());
    EXPECT_EQ(logLines(), (QStringList{kTitleLine, waitingLine(port)}));
    auto client = connectClient();
    EXPECT_TRUE(logged(QString("Client connected. Remote: 127.0.0.1/%1 Local: 127.0.0.1/%2")
                           .arg(client->localPort())
                           .arg(port)));

    // The form adds the CR LF itself: "OK 1" goes in and "OK 1\r\n" reaches the client.
    form->lineReceived("OK 1");
    EXPECT_EQ(client->receive("\r\n"), "OK 1\r\n");

    // Unticking closes the listener but not the connection. The client's lines and commands still
    // get through, while serial lines are no longer passed to it.
    enableCB->setChecked(false);
    EXPECT_FALSE(form->server().isListening());
    TestClient refused(port);
    EXPECT_FALSE(refused.connected());
    form->lineReceived("not sent");
    client->send("AT\r\n");
    EXPECT_TRUE(waitUntil([&] { return toPort.size() == 1; }));
    EXPECT_EQ(toPort, std::vector<std::string>{"AT\r\n"});
    client->send(".connect\r\n");
    // Waiting for the client's two lines also runs events, which gives a wrongly sent "not sent"
    // time to arrive before takeAll looks for it.
    EXPECT_TRUE(waitUntil([&] { return connectPresses == 1; }));
    EXPECT_TRUE(client->takeAll().isEmpty()) << "no serial lines while disabled";

    // The client connected before the pause gets serial lines again without reconnecting.
    enableCB->setChecked(true);
    form->lineReceived("OK 2");
    EXPECT_EQ(client->receive("\r\n"), "OK 2\r\n");
}

TEST_F(RemoteFormTest, Edit1AndTestSendToAllClients) {
    enableCB->setChecked(true);
    auto first = connectClient();
    auto second = connectClient();

    edit1->setFocus();
    QTest::keyClicks(edit1, "hello all");
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_TRUE(edit1->text().isEmpty());
    EXPECT_EQ(first->receive("\r\n"), "hello all\r\n");
    EXPECT_EQ(second->receive("\r\n"), "hello all\r\n");

    QTest::mouseClick(button1, Qt::LeftButton);
    // The button's text ends in LF CR, the reverse of Edit1's CR LF, so the wait must look for
    // that order.
    EXPECT_EQ(first->receive("\n\r"), "Test\n\r");
    EXPECT_EQ(second->receive("\n\r"), "Test\n\r");

    // Text sent this way gets no line end added.
    form->remoteSendToAll("raw");
    EXPECT_EQ(first->receive("raw"), "raw");
}

TEST_F(RemoteFormTest, EveryKeystrokeInThePortRestartsTheServer) {
    // A five-digit port whose four-digit start is free too.
    quint16 target = 0;
    for (int attempt = 0; attempt < 50 && target == 0; ++attempt) {
        const quint16 candidate = freePort();
        QTcpServer probe;
        // From 10240 up, the first four digits make at least 1024, which keeps the shorter port
        // out of the privileged range. For 34567 the probe tries 3456; it lets go of that port at
        // the end of the pass.
        if (candidate >= 10240 && probe.listen(QHostAddress::AnyIPv4, candidate / 10)) target = candidate;
    }
    ASSERT_NE(target, 0);
    const QString digits = QString::number(target);
    // Three digits are set and the fourth is typed before enabling, so the server first listens on
    // the four-digit port. The fifth digit then moves it: 3456 becomes 34567, with one waiting
    // line for each.
    portEdit->setText(digits.left(3));
    portEdit->setFocus();
    portEdit->end(false);
    QTest::keyClicks(portEdit, digits.mid(3, 1));
    enableCB->setChecked(true);
    QTest::keyClicks(portEdit, digits.mid(4));
    const QStringList lines = logLines();
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{waitingLine(target / 10), waitingLine(target)}));
    EXPECT_TRUE(form->server().isListening());

    // connectClient connects to the fixture's port, so that has to follow the move.
    port = target;
    auto client = connectClient();
    TestClient onOldPort(target / 10);
    EXPECT_FALSE(onOldPort.connected());
}

// A server that could not listen is not shown as listening.
TEST_F(RemoteFormTest, AFailedListenIsReportedLoggedAndUnticked) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, port));
    // One port is held by another socket and the other is not a number, yet both give the same
    // message with the text as typed.
    for (const QString& portText : {QString::number(port), QStringLiteral("x")}) {
        portEdit->setText(portText);
        enableCB->setChecked(true);
        EXPECT_EQ(services.messages().last(),
                  QString("Remote Server Error\rPort %1 is in use.").arg(portText));
        EXPECT_EQ(logLines().last(), QString("Nothing is listening on port %1.").arg(portText));
        EXPECT_FALSE(enableCB->isChecked());
        EXPECT_FALSE(form->server().isListening());
    }
    // Two messages for two attempts show that changing the port while the box is unticked starts
    // nothing.
    EXPECT_EQ(services.messages().size(), 2);

    // Listening, then a keystroke makes the port one in use.
    holder.close();
    // Without its last digit the port is a different one, say 4567 for 45678. The form can listen
    // there while holder has the full number, and setting the full number then runs into holder.
    portEdit->setText(QString::number(port).left(QString::number(port).size() - 1));
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, port));
    enableCB->setChecked(true);
    ASSERT_TRUE(form->server().isListening()) << services.messages().join('|').toStdString();
    portEdit->setText(QString::number(port));
    EXPECT_FALSE(enableCB->isChecked());
    // The failed restart does not fall back to the earlier port: the server is left stopped.
    EXPECT_FALSE(form->server().isListening());
    EXPECT_EQ(logLines().last(), QString("Nothing is listening on port %1.").arg(port));
}

TEST_F(RemoteFormTest, LogDropsItsOldestFiftyLinesPastTwoHundred) {
    enableCB->setChecked(true);
    auto client = connectClient();
    // The connected line must be in the log before the numbered ones, or the count of three
    // opening lines is off.
    ASSERT_TRUE(logged(QString("Client connected. Remote: 127.0.0.1/%1 Local: 127.0.0.1/%2")
                           .arg(client->localPort())
                           .arg(port)));
    // Title, waiting and connected lines are there; 198 more make 201.
    QByteArray lines;
    for (int i = 1; i <= 198; ++i)
        lines += "n" + QByteArray::number(i) + "\r\n";
    client->send(lines);
    ASSERT_TRUE(waitUntil([&] { return toPort.size() == 198; }));
    QStringList shown = logLines();
    EXPECT_EQ(shown.size(), 201);
    EXPECT_EQ(shown.first(), kTitleLine);

    // This line makes the log drop its first fifty: the three opening lines and n1 to n47. What
    // stays is n48 to n199, which is 152 lines.
    client->send("n199\r\n");
    ASSERT_TRUE(waitUntil([&] { return toPort.size() == 199; }));
    shown = logLines();
    EXPECT_EQ(shown.size(), 152);
    EXPECT_EQ(shown.first(), "Received from 127.0.0.1: 'n48'");
    EXPECT_EQ(shown.last(), "Received from 127.0.0.1: 'n199'");
}

TEST_F(RemoteFormTest, LogKeepsNothingOfWhatItDropped) {
    enableCB->setChecked(true);
    auto client = connectClient();
    QByteArray lines;
    for (int i = 1; i <= 1000; ++i)
        lines += "n" + QByteArray::number(i) + "\r\n";
    client->send(lines);
    ASSERT_TRUE(waitUntil([&] { return toPort.size() == 1000; }));
    const QString shown = memo->toPlainText();
    ASSERT_LE(logLines().size(), 201);

    // An undo history would hold every dropped line and every entry; Ctrl+Z must find nothing.
    EXPECT_EQ(memo->document()->availableUndoSteps(), 0);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), shown);
}

} // namespace corvane
