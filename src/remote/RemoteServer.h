#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QTcpServer;

namespace corvane {

class TTcpSrvClient;

// The remote clients' server: listens on 0.0.0.0, greets every client, answers its
// dot-commands and passes its other lines to the serial port. Stopping does not disconnect
// the clients already connected.
class RemoteServer : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Writes raw bytes to the serial port (no macro language, no echo, no counting).
        std::function<void(const std::string& bytes)> sendToPort;
        // Presses the main window's Connect button.
        std::function<void()> pressConnect;
    };

    explicit RemoteServer(Hooks hooks, QObject* parent = nullptr);

    // Starts listening on the port given as text and logs the waiting line; on any failure
    // (port busy, not permitted, not a number) shows the server error message instead.
    bool listen(const QString& portText);
    void stop();
    bool isListening() const;

    // Sends the bytes unchanged to every client, in the order they connected.
    void sendToAll(const std::string& text);
    const std::vector<TTcpSrvClient*>& clients() const { return m_clients; }

signals:
    // One entry of the event log.
    void logLine(const QString& text);

private:
    void acceptClients();
    void handleLine(TTcpSrvClient* client, const std::string& received);
    void runCommand(TTcpSrvClient* client, const std::string& line);
    void clientGone(TTcpSrvClient* client);
    void serverError();
    void exceptionCaught(const char* where);

    Hooks m_hooks;
    QTcpServer* m_server;
    QString m_portText;
    std::vector<TTcpSrvClient*> m_clients;
};

} // namespace corvane
