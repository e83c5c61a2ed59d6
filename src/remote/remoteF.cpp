/*
 * Runs a TCP server from a small tool window. The checkbox and the port box both lead to
 * listenOrUntick(), so the tick and the listening state change together, and the server reports
 * back through its logLine signal. Text for the clients comes from received lines, the edit line
 * or the test button and passes through remoteSendToAll(). The port is read from the settings at
 * construction and written back on close.
 */
#include "remote/remoteF.h"
#include "widgets/Named.h"

#include "platform/AppTitle.h"
#include "platform/Latin1.h"
#include "platform/SettingsFile.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace corvane {

namespace {
const QString kSection = QStringLiteral("WindowState");
const QString kPortName = QStringLiteral("TCP_Port");
const QString kDefaultPort = QStringLiteral("23");
const QString kTitleLine = QString::fromLatin1(kProgramCaption);
// The event log keeps about the last 200 entries, trimmed 50 at a time.
constexpr int kLogMaxLines = 200;
constexpr int kLogTrimLines = 50;

} // namespace

// The server is a child of the window and is freed with it. The saved port is filled in before the
// signals are connected, so that restoring it does not count as an edit and run portEditChange().
TremoteForm::TremoteForm(RemoteServer::Hooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_server(new RemoteServer(std::move(hooks), this)) {
    setupUi();
    m_portEdit->setText(readSetting(kSection, kPortName, kDefaultPort));
    log(kTitleLine);
    connect(m_server, &RemoteServer::logLine, this, &TremoteForm::log);
    connect(m_enableCB, &QCheckBox::toggled, this, &TremoteForm::enableCBClick);
    connect(m_portEdit, &QLineEdit::textChanged, this, &TremoteForm::portEditChange);
    connect(m_edit1, &QLineEdit::returnPressed, this, &TremoteForm::Edit1ReturnPressed);
    connect(m_button1, &QPushButton::clicked, this, &TremoteForm::Button1Click);
}

void TremoteForm::setupUi() {
    setObjectName(QStringLiteral("remoteForm"));
    setWindowTitle(QStringLiteral("Remote Clients"));

    m_enableCB = named(new QCheckBox(QStringLiteral("enable"), this), QStringLiteral("enableCB"));
    auto* portLabel = new QLabel(QStringLiteral("port:"), this);
    m_portEdit = named(new QLineEdit(this), QStringLiteral("portEdit"), QStringLiteral("TCP port"));
    portLabel->setBuddy(m_portEdit);
    m_displayMemo =
        named(new QPlainTextEdit(this), QStringLiteral("DisplayMemo"), QStringLiteral("Event log"));
    // The log drops its oldest lines as it grows; an undo history would keep every one of them.
    m_displayMemo->setUndoRedoEnabled(false);
    m_edit1 = named(new QLineEdit(this), QStringLiteral("Edit1"), QStringLiteral("Send to clients"));
    m_button1 = named(new QPushButton(QStringLiteral("Test"), this), QStringLiteral("Button1"));

    auto* top = new QHBoxLayout;
    top->addWidget(m_enableCB);
    top->addStretch();
    top->addWidget(portLabel);
    top->addWidget(m_portEdit);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_edit1, 1);
    bottom->addWidget(m_button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_displayMemo, 1);
    layout->addLayout(bottom);
    resize(430, 300);
}

bool TremoteForm::remoteEnabled() const {
    return m_enableCB->isChecked();
}

void TremoteForm::lineReceived(const std::string& line) {
    if (remoteEnabled()) remoteSendToAll(line + "\r\n");
}

void TremoteForm::remoteSendToAll(const std::string& text) {
    m_server->sendToAll(text);
}

void TremoteForm::enableCBClick() {
    if (remoteEnabled())
        listenOrUntick();
    else
        m_server->stop();
}

// Runs at each change of the text, so typing 2, 23, 230 while enabled tries each of these ports in
// turn. The first one that fails unticks the box, and later edits then only stop the server.
void TremoteForm::portEditChange() {
    m_server->stop();
    if (remoteEnabled()) listenOrUntick();
}

// After the server's message box the window must not go on showing a server that is not there.
void TremoteForm::listenOrUntick() {
    if (m_server->listen(m_portEdit->text())) return;
    log(QStringLiteral("Nothing is listening on port ") + m_portEdit->text() + QLatin1Char('.'));
    // Unticking emits toggled, which runs enableCBClick() and so stops the server too.
    m_enableCB->setChecked(false);
}

// Sends whether or not the box is ticked, unlike lineReceived(); an empty box sends a bare CR LF.
void TremoteForm::Edit1ReturnPressed() {
    remoteSendToAll(toBytes(m_edit1->text()) + "\r\n");
    m_edit1->clear();
}

void TremoteForm::Button1Click() {
    remoteSendToAll("Test\n\r");
}

void TremoteForm::log(const QString& text) {
    QTextDocument* doc = m_displayMemo->document();
    // The check comes before the append: at 201 blocks the first 50 go, leaving 151, and a
    // one-line entry makes 152.
    if (!doc->isEmpty() && doc->blockCount() > kLogMaxLines) {
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, kLogTrimLines);
        cursor.removeSelectedText();
    }
    m_displayMemo->appendPlainText(text);
}

// Writes whatever the box holds, usable as a port or not. The server is not stopped here.
void TremoteForm::closeEvent(QCloseEvent* event) {
    writeSetting(kSection, kPortName, m_portEdit->text());
    QWidget::closeEvent(event);
}

} // namespace corvane
