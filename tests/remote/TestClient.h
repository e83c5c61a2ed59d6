#pragma once

#include "FreePort.h"

#include <QByteArray>
#include <QTcpSocket>

namespace corvane {

// A TCP client on 127.0.0.1 driven by the test's event loop.
class TestClient {
public:
    explicit TestClient(quint16 port);

    bool connected();
    // True when the server refused or dropped the connection.
    bool closedByServer();
    void send(const QByteArray& bytes);
    // Sends one byte at a time, letting the server read each on its own.
    void type(const QByteArray& bytes);
    // Waits until `expected` has arrived and takes everything received up to and including it.
    QByteArray receive(const QByteArray& expected);
    // What arrived so far, taken out.
    QByteArray takeAll();
    void close();
    void abort() { m_socket.abort(); }
    quint16 localPort() const { return m_socket.localPort(); }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

} // namespace corvane
