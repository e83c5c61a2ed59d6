/*
 * Drives a socket on the test's own event loop. The readyRead handler gathers incoming bytes in
 * m_received while waitUntil runs events, and the waiting methods watch that buffer or the socket
 * state. Both receive and takeAll remove what they return, so the next call sees only later bytes.
 */
#include "TestClient.h"

#include "WaitUntil.h"

namespace corvane {

TestClient::TestClient(quint16 port) {
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { m_received += m_socket.readAll(); });
    m_socket.connectToHost(QHostAddress::LocalHost, port);
}

bool TestClient::connected() {
    // Either state ends the wait, so a refused connection is noticed without running out the time.
    return waitUntil([this] {
               return m_socket.state() == QAbstractSocket::ConnectedState ||
                      m_socket.state() == QAbstractSocket::UnconnectedState;
           }) &&
           m_socket.state() == QAbstractSocket::ConnectedState;
}

bool TestClient::closedByServer() {
    return waitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; });
}

void TestClient::send(const QByteArray& bytes) {
    m_socket.write(bytes);
    if (m_socket.state() == QAbstractSocket::ConnectedState) m_socket.flush();
}

void TestClient::type(const QByteArray& bytes) {
    for (char c : bytes) {
        send(QByteArray(1, c));
        // Let the server take this byte in before the next one leaves.
        waitUntil([] { return false; }, 5);
    }
}

QByteArray TestClient::receive(const QByteArray& expected) {
    waitUntil([&] { return m_received.contains(expected); });
    const qsizetype at = m_received.indexOf(expected);
    // When the text never came, whatever did arrive is returned, so a failed comparison shows it.
    if (at < 0) return takeAll();
    const QByteArray out = m_received.left(at + expected.size());
    m_received.remove(0, out.size());
    return out;
}

QByteArray TestClient::takeAll() {
    return std::exchange(m_received, QByteArray());
}

void TestClient::close() {
    m_socket.disconnectFromHost();
    waitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; });
}

} // namespace corvane
