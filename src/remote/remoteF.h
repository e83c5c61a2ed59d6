#pragma once

#include "remote/RemoteServer.h"

#include <QWidget>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

// The remote clients window: switches the TCP server on and off, chooses its port, shows
// the server's event log and sends lines of its own to every client.
class TremoteForm : public QWidget {
    Q_OBJECT
public:
    explicit TremoteForm(RemoteServer::Hooks hooks, QWidget* parent = nullptr);

    // The state of "enable": the server listens and received lines go out exactly while it is on.
    bool remoteEnabled() const;
    // A line completed by CR in text mode: while enabled, sent with CR LF to every client.
    void lineReceived(const std::string& line);
    void remoteSendToAll(const std::string& text);

    RemoteServer& server() { return *m_server; }

public slots:
    void enableCBClick();
    void portEditChange();
    void Edit1ReturnPressed();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    // Listens on the port of portEdit; when that fails, logs it and unticks "enable".
    void listenOrUntick();
    void log(const QString& text);

    RemoteServer* m_server;
    QCheckBox* m_enableCB = nullptr;
    QLineEdit* m_portEdit = nullptr;
    QPlainTextEdit* m_displayMemo = nullptr;
    QLineEdit* m_edit1 = nullptr;
    QPushButton* m_button1 = nullptr;
};

} // namespace corvane
