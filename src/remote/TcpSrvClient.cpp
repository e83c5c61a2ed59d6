#include "remote/TcpSrvClient.h"

namespace corvane {

namespace {
// What one read may take in; a line that arrives in one piece is accepted up to this size.
constexpr qint64 kReadBufferSize = 64 * 1024;

std::string bytesOf(const QByteArray& data) {
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}
} // namespace

TTcpSrvClient::TTcpSrvClient(QObject* parent) : QTcpSocket(parent) {
    setReadBufferSize(kReadBufferSize);
    connect(this, &QTcpSocket::disconnected, this, &TTcpSrvClient::connectionLost);
}

TTcpSrvClient::~TTcpSrvClient() {
    // The socket's own destructor aborts a live connection; nothing of ours may hear of it.
    disconnect(this, nullptr, nullptr, nullptr);
}

void TTcpSrvClient::announce(const QDateTime& now) {
    ConnectTime = now;
    m_peerAddress = peerAddress().toString();
    m_peerPort = peerPort();
    m_localAddress = localAddress().toString();
    m_localPort = localPort();
    m_announced = true;
    connect(this, &QTcpSocket::readyRead, this, &TTcpSrvClient::processInput);
    // Anything that happened before the announcement is taken up from the event loop.
    QMetaObject::invokeMethod(this, &TTcpSrvClient::processInput, Qt::QueuedConnection);
}

void TTcpSrvClient::sendText(const std::string& text) {
    if (state() != ConnectedState || m_stalled) return;
    const auto size = static_cast<qint64>(text.size());
    // Unsent bytes wait in memory; a peer that never reads would make them grow without end.
    if (bytesToWrite() + size > kWriteBacklogLimit) {
        m_stalled = true;
        emit writeBacklogExceeded(this);
        // Not at once: the sender may be walking the list of clients that closing changes.
        m_closing = true;
        m_input.clear();
        QMetaObject::invokeMethod(this, &QAbstractSocket::abort, Qt::QueuedConnection);
        return;
    }
    write(text.data(), size);
}

void TTcpSrvClient::closeDelayed() {
    if (m_closing) return;
    m_closing = true;
    QMetaObject::invokeMethod(this, &QTcpSocket::disconnectFromHost, Qt::QueuedConnection);
}

void TTcpSrvClient::closeNow() {
    m_closing = true;
    m_input.clear();
    abort();
}

void TTcpSrvClient::processInput() {
    if (m_busy || !m_announced || m_finished) return; // a running loop below takes the new bytes
    m_busy = true;
    while (!m_closing && bytesAvailable() > 0) {
        m_input.feed(bytesOf(readAll()));
        while (!m_closing) {
            std::optional<std::string> line = m_input.takeLine();
            if (!line) break;
            emit lineAvailable(this, *line);
        }
        if (!m_closing && m_input.overLimit()) {
            emit lineLimitExceeded(this);
            closeNow();
        }
    }
    if (m_lost && !m_closing) {
        const std::string rest = m_input.takeRemainder();
        if (!rest.empty()) emit lineAvailable(this, rest);
    }
    m_busy = false;
    if (m_lost) {
        m_finished = true;
        emit sessionClosed(this);
    }
}

void TTcpSrvClient::connectionLost() {
    m_lost = true;
    processInput();
}

} // namespace corvane
