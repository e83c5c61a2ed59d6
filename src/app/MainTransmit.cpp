// The main window's transmit side: the macro language's host, the transmit line, typing into
// the transmit box, sending files and the hot keys.
#include "app/MainFrm.h"

#include "macro/macroF.h"
#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/Services.h"
#include "platform/Wait.h"
#include "script/host/scriptF.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <cstdlib>

namespace corvane {

namespace {
// Files are read and sent in pieces of this size, so any length fits.
constexpr qint64 kFilePiece = 524288;

// Watches every key press while the main window is active and hands it on, never consuming it.
class HotKeyFilter : public QObject {
public:
    explicit HotKeyFilter(TMainForm* form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || QApplication::activeWindow() != m_form) return false;
        // A key travels up the widget tree when its receiver ignores it; take it only once.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_form;
        if (watched != target) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        m_form->HotKeyManager1KeyDown(key->key(), key->modifiers());
        return false;
    }

private:
    TMainForm* m_form;
};

// Up and Down in the transmit line recall what was sent before.
class RecallFilter : public QObject {
public:
    RecallFilter(QLineEdit* line, TxHistory& history) : QObject(line), m_line(line), m_history(history) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier) return false;
        std::optional<QString> recalled;
        if (key->key() == Qt::Key_Up)
            recalled = m_history.older(m_line->text());
        else if (key->key() == Qt::Key_Down)
            recalled = m_history.newer();
        else
            return false;
        if (recalled) m_line->setText(*recalled);
        return true;
    }

private:
    QLineEdit* m_line;
    TxHistory& m_history;
};

// Typed characters of the transmit box go to the port before the box inserts them.
class TypedFilter : public QObject {
public:
    explicit TypedFilter(TMainForm* form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty()) m_form->TxMemoKeyPress(text);
        }
        return false;
    }

private:
    TMainForm* m_form;
};
} // namespace

void TMainForm::connectTransmitSide() {
    connect(TxSend, &QPushButton::clicked, this, &TMainForm::TxSendClick);
    connect(TxEdit, &QLineEdit::returnPressed, this, &TMainForm::TxSendClick);
    connect(SendFileBtn, &QPushButton::clicked, this, &TMainForm::SendFileBtnClick);
    connect(ClrTxMemo, &QPushButton::clicked, this, &TMainForm::ClrTxMemoClick);
    TxMemo->installEventFilter(new TypedFilter(this));
    m_txHistory = TxHistory(readTxHistory());
    TxEdit->installEventFilter(new RecallFilter(TxEdit, m_txHistory));
    qApp->installEventFilter(new HotKeyFilter(this));
}

void TMainForm::SendMacro(const std::string& macro) {
    guarded([&] { m_macro.SendMacro(macro); });
}

bool TMainForm::portIsOpen() {
    return m_session->isOpen();
}

void TMainForm::sendText(const std::string& bytes) {
    m_session->sendText(bytes);
}

void TMainForm::setRTS(bool on) {
    m_session->setRTS(on);
}

void TMainForm::setBreak(bool on) {
    m_session->setBreak(on);
}

void TMainForm::setPortSpeed(int bitsPerSecond) {
    m_session->setPortSpeed(bitsPerSecond);
}

bool TMainForm::rtsOnTx() {
    return m_session->rtsOnTx();
}

bool TMainForm::rtsInverted() {
    return RTSinvCB->isChecked();
}

int TMainForm::sendDelayMs() {
    return sendDelay->value();
}

void TMainForm::appendTxMemo(const std::string& line) {
    TxMemo->appendPlainText(fromBytes(line));
}

void TMainForm::addToTxCounter(int count) {
    m_session->addToTxCounter(count);
}

void TMainForm::pressMacroButton(int number) {
    macroForm->pressMacroButton(number);
}

bool TMainForm::startLogEnabled() {
    return StartLog->isEnabled();
}

void TMainForm::pressStartLog() {
    StartLogClick();
}

bool TMainForm::stopLogEnabled() {
    return StopLog->isEnabled();
}

void TMainForm::pressStopLog() {
    StopLogClick();
}

bool TMainForm::scriptRunning() {
    return scriptForm->runState() == TscriptForm::RunState::Running;
}

void TMainForm::pressScriptStop() {
    scriptForm->stopBtnClick();
}

void TMainForm::loadScriptFile(const std::string& fileName) {
    scriptForm->loadFile(fromBytes(fileName));
}

void TMainForm::pressScriptRun() {
    scriptForm->runBtnClick();
}

void TMainForm::TxSendClick() {
    m_txHistory.add(TxEdit->text());
    writeTxHistory(m_txHistory.lines());
    std::string text = toBytes(TxEdit->text());
    if (TxCR->isChecked()) text += CRpLFCB->isChecked() ? "#013#010" : "#013";
    SendMacro(text);
}

void TMainForm::TxMemoKeyPress(const QString& typed) {
    if (!m_session->isOpen()) return;
    const bool rtsControl = rtsOnTx();
    if (rtsControl) CommPortDriver->SetRTS(!RTSinvCB->isChecked());
    const std::string bytes = toBytes(typed.left(1));
    if (bytes == "\r" && CRpLFCB->isChecked())
        CommPortDriver->SendText("\r\n");
    else
        CommPortDriver->SendBytes(reinterpret_cast<const uint8_t*>(bytes.data()), 1);
    // A device that went away during the send took nothing: the key is not counted.
    if (m_session->isOpen()) {
        m_session->addToTxCounter(1);
        refreshCounterPanels();
    }
    if (rtsControl) {
        waitMs(1);
        CommPortDriver->SetRTS(RTSinvCB->isChecked());
    }
}

void TMainForm::SendFileBtnClick() {
    const auto name =
        services().openFileName({QStringLiteral("Select file to send"),
                                 QStringLiteral("All files (*.*)|*.*|HEX file (*.hex)|*.hex|BIN file "
                                                "(*.bin)|*.bin|ASCII text file (*.txt)|*.txt"),
                                 1, QString(), QString()});
    if (!name) return;
    qint64 count = 0;
    sendFileBytes(*name, sendDelay->value(), count);
    setPanelText(4, QStringLiteral("Send file: %1 bytes send").arg(count));
}

void TMainForm::sendFileBytes(const QString& fileName, int delay, qint64& count) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        services().warning(QStringLiteral("File access error!"));
        return;
    }
    // The file stays open while other handlers run between the bytes; it is read piece by piece.
    // With a delay every byte is written alone, followed by a pass over pending events and the
    // wait. Without one, the bytes go out in short runs and pending events run about once per
    // millisecond: the line sees the same bytes and the window stays as responsive, while a write
    // and an event pass per byte would hold the send to a few ten kilobytes per second.
    constexpr qsizetype kRun = 64;
    long long lastPass = tickMs();
    for (QByteArray piece = file.read(kFilePiece); !piece.isEmpty(); piece = file.read(kFilePiece)) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(piece.constData());
        for (qsizetype at = 0; at < piece.size();) {
            // A port closed meanwhile (the device went away, a Disconnect) ends the send; what the
            // driver took before counts.
            if (!m_session->isOpen()) return;
            const qsizetype run = delay > 0 ? 1 : std::min(kRun, piece.size() - at);
            const int32_t took = CommPortDriver->SendBytes(bytes + at, static_cast<int32_t>(run));
            if (!m_session->isOpen()) {
                count += std::abs(took);
                return;
            }
            at += run;
            count += run;
            if (delay > 0) {
                QCoreApplication::processEvents();
                waitMs(delay);
            } else if (tickMs() != lastPass) {
                waitMs(0);
                lastPass = tickMs();
            }
        }
    }
}

void TMainForm::ClrTxMemoClick() {
    TxMemo->clear();
}

void TMainForm::HotKeyManager1KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers mods =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        ClrRxMemoClick();
        return;
    }
    if (key < Qt::Key_F1 || key > Qt::Key_F12) return;
    const int f = key - Qt::Key_F1 + 1;
    if (mods == Qt::NoModifier)
        macroForm->pressMacroButton(f);
    else if (mods == Qt::ControlModifier)
        macroForm->pressMacroButton(f + 12);
}

} // namespace corvane
