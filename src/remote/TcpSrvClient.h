#pragma once

#include "remote/LineModeBuffer.h"

#include <QDateTime>
#include <QTcpSocket>
#include <string>

namespace corvane {

// One connection of the remote server: a TCP socket in line mode (CR LF lines with
// backspace and TAB editing, at most 80 bytes pending without a line end), with the last
// line it sent and the time it was announced.
//
// Handlers of a line may wait with events running; the client never starts on further input
// or reports its end while one of its lines is being handled, so its lines are handled one
// after the other and it stays alive until that handler has returned.
class TTcpSrvClient : public QTcpSocket {
    Q_OBJECT
public:
    explicit TTcpSrvClient(QObject* parent = nullptr);
    ~TTcpSrvClient() override;

    std::string LastLine;
    QDateTime ConnectTime;

    // Records the connect time and the addresses (the socket forgets them once closed) and
    // starts line mode.
    void announce(const QDateTime& now);
    const QString& peerAddressText() const { return m_peerAddress; }
    quint16 peerPortNumber() const { return m_peerPort; }
    const QString& localAddressText() const { return m_localAddress; }
    quint16 localPortNumber() const { return m_localPort; }

    // Sends bytes while connected; a client that has gone is left alone, and one that has left
    // more than kWriteBacklogLimit bytes unread is dropped.
    void sendText(const std::string& text);
    static constexpr qint64 kWriteBacklogLimit = 1024 * 1024;
    // Closes once the current event has been handled; lines after this one are ignored.
    void closeDelayed();
    // Drops pending input and closes now.
    void closeNow();

signals:
    // A complete line, its line end included (or the unfinished rest when the peer closes).
    void lineAvailable(TTcpSrvClient* client, const std::string& line);
    // The unfinished line grew past the limit; the client then closes.
    void lineLimitExceeded(TTcpSrvClient* client);
    // The peer stopped taking what is sent to it; the client then closes.
    void writeBacklogExceeded(TTcpSrvClient* client);
    // The connection has ended and every line of it has been handled.
    void sessionClosed(TTcpSrvClient* client);

private:
    void processInput();
    void connectionLost();

    LineModeBuffer m_input;
    QString m_peerAddress;
    QString m_localAddress;
    quint16 m_peerPort = 0;
    quint16 m_localPort = 0;
    bool m_announced = false;
    bool m_busy = false;
    bool m_closing = false;
    bool m_stalled = false;
    bool m_lost = false;
    bool m_finished = false;
};

} // namespace corvane
