/*
 * Accepts remote clients, answers the commands they type and passes their other lines to the port.
 * ClientServer wraps each accepted descriptor in a TTcpSrvClient, which acceptClients() adopts,
 * connects, announces and greets. After that handleLine() logs each line and gives it to
 * runCommand(), until clientGone() takes the client off m_clients, the list that sendToAll() and
 * ".who" walk. Exceptions thrown while accepting or handling a line are caught there and logged,
 * so they do not escape into Qt's event loop.
 */
#include "remote/RemoteServer.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/Services.h"
#include "remote/DateTimeText.h"
#include "remote/TcpSrvClient.h"

#include <QTcpServer>
#include <algorithm>
#include <cxxabi.h>
#include <memory>

namespace corvane {

namespace {
constexpr char kGreeting[] = "Welcome to Corvane  server\r\n";
constexpr char kHelp[] = "Commands:\n\r  .exit\n\r  .who\n\r  .time\n\r  .connect\n\r  .time\n\r";

// Makes every accepted connection a TTcpSrvClient.
class ClientServer : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

protected:
    void incomingConnection(qintptr descriptor) override {
        auto client = std::make_unique<TTcpSrvClient>(this);
        // The unique_ptr gives the client up only once it has taken the descriptor; on failure it
        // deletes the client here.
        if (client->setSocketDescriptor(descriptor)) addPendingConnection(client.release());
    }
};

// Changes A to Z only, whatever the locale, so bytes above 127 stay as they are.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// The kind of the exception being handled, as its class name; our own classes without their
// namespace ("CorvaneError"), the library's with theirs ("std::bad_alloc").
QString currentExceptionKind() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (!type) return QStringLiteral("Exception");
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    const QString kind = QString::fromLatin1(status == 0 && name ? name.get() : type->name());
    return kind.startsWith(QLatin1String("corvane::")) ? kind.mid(kind.lastIndexOf(QLatin1Char(':')) + 1)
                                                       : kind;
}

QString endpoint(const QString& address, quint16 port) {
    return address + QLatin1Char('/') + QString::number(port);
}
} // namespace

RemoteServer::RemoteServer(Hooks hooks, QObject* parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_server(new ClientServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &RemoteServer::acceptClients);
    connect(m_server, &QTcpServer::acceptError, this, &RemoteServer::serverError);
}

bool RemoteServer::listen(const QString& portText) {
    // Set before anything can fail, because serverError() puts it in its message.
    m_portText = portText;
    bool isNumber = false;
    const quint16 port = portText.toUShort(&isNumber);
    // toUShort() accepts nothing above 65535, so "70000" ends in the same message without a try at
    // listening.
    if (!isNumber || !m_server->listen(QHostAddress::AnyIPv4, port)) {
        serverError();
        return false;
    }
    emit logLine(QStringLiteral("Waiting for clients on port ") + portText + QStringLiteral(" ..."));
    return true;
}

void RemoteServer::stop() {
    m_server->close();
}

bool RemoteServer::isListening() const {
    return m_server->isListening();
}

void RemoteServer::serverError() {
    services().message(QStringLiteral("Remote Server Error\rPort ") + m_portText +
                       QStringLiteral(" is in use."));
}

void RemoteServer::sendToAll(const std::string& text) {
    // sendText() queues the abort of a client whose backlog is full, so that abort does not change
    // m_clients during this loop.
    for (TTcpSrvClient* client : m_clients)
        client->sendText(text);
}

void RemoteServer::acceptClients() {
    try {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            // The cast holds because ClientServer queues nothing but TTcpSrvClient objects.
            auto* client = static_cast<TTcpSrvClient*>(socket);
            // Until now a child of the listening server; from here on RemoteServer owns the
            // client.
            client->setParent(this);
            m_clients.push_back(client);
            connect(client, &TTcpSrvClient::lineAvailable, this, &RemoteServer::handleLine);
            connect(client, &TTcpSrvClient::lineLimitExceeded, this, [this](TTcpSrvClient* c) {
                emit logLine(QStringLiteral("Line limit exceeded from ") + c->peerAddressText() +
                             QStringLiteral(". Closing."));
            });
            connect(client, &TTcpSrvClient::writeBacklogExceeded, this, [this](TTcpSrvClient* c) {
                emit logLine(QStringLiteral("Client not reading: ") + c->peerAddressText() +
                             QStringLiteral(". Closing."));
            });
            connect(client, &TTcpSrvClient::sessionClosed, this, &RemoteServer::clientGone);
            // Comes after the connects, since it queues the first look at the input, and before
            // the log entry, since it stores the addresses. Bytes that came in earlier are
            // therefore handled after the greeting is queued.
            client->announce(services().now());
            emit logLine(QStringLiteral("Client connected. Remote: ") +
                         endpoint(client->peerAddressText(), client->peerPortNumber()) +
                         QStringLiteral(" Local: ") +
                         endpoint(client->localAddressText(), client->localPortNumber()));
            client->sendText(kGreeting);
        }
    } catch (...) {
        exceptionCaught("Server");
    }
}

// Call it from a catch block only: both the kind and the text are taken from the exception being
// handled.
void RemoteServer::exceptionCaught(const char* where) {
    emit logLine(QString::fromLatin1(where) + QStringLiteral(" exception occured: ") +
                 currentExceptionKind() + QStringLiteral(": ") +
                 fromBytes(failureText(std::current_exception())));
}

void RemoteServer::clientGone(TTcpSrvClient* client) {
    emit logLine(QStringLiteral("Client disconnecting: ") + client->peerAddressText() +
                 QStringLiteral("   ") + QStringLiteral("Duration: ") +
                 durationText(client->ConnectTime.msecsTo(services().now())));
    std::erase(m_clients, client);
    // Not deleted at once, because this runs inside the client's own sessionClosed signal and its
    // code still has to return.
    client->deleteLater();
}

// Also gets the unfinished line of a client that has gone. sendText() then drops replies, but a
// line for the port still goes out.
void RemoteServer::handleLine(TTcpSrvClient* client, const std::string& received) {
    try {
        client->LastLine = received;
        std::string line = received;
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        emit logLine(QStringLiteral("Received from ") + client->peerAddressText() + QStringLiteral(": '") +
                     fromBytes(line) + QLatin1Char('\''));
        runCommand(client, line);
    } catch (...) {
        exceptionCaught("Client");
        // The client stays valid here: processInput() is still busy, so the lost connection is
        // only noted and sessionClosed follows when its loop ends.
        client->closeNow();
    }
}

void RemoteServer::runCommand(TTcpSrvClient* client, const std::string& line) {
    // Lower case serves the comparison only. The whole line must match, so ".who" with a blank
    // after it goes to the port.
    const std::string command = lowerAscii(line);
    if (command == ".help") {
        client->sendText(kHelp);
    } else if (command == ".exit") {
        // Closes from the event loop once unsent bytes are written; lines waiting behind this one
        // are not handled.
        client->closeDelayed();
    } else if (command == ".time") {
        client->sendText(toBytes(dateTimeText(services().now())) + "\r\n");
    } else if (command == ".connect") {
        m_hooks.pressConnect();
    } else if (command == ".who") {
        std::string reply = "There are " + std::to_string(m_clients.size()) + " connected clients:\r\n";
        // Walked backwards, so the newest client is listed first.
        for (auto it = m_clients.rbegin(); it != m_clients.rend(); ++it)
            reply += toBytes((*it)->peerAddressText()) + ":" + std::to_string((*it)->peerPortNumber()) + " " +
                     toBytes(dateTimeText((*it)->ConnectTime)) + "\r\n";
        client->sendText(reply);
    } else if (command != ".exception") {
        // The line goes out in its original case with one CR LF, so an empty line sends CR LF
        // alone; ".exception" is dropped without a reply.
        m_hooks.sendToPort(line + "\r\n");
    }
}

} // namespace corvane
