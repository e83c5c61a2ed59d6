/*
 * Stands in for the main window when macros are run, and turns everything a MacroSender asks of it
 * into one readable text log. Requests are noted in the order they arrive, and calls recorded by
 * RecordingServices are pulled in before each new entry so that both streams keep their true
 * order. Tests set the public fields to choose the answers, run a macro, and compare what record()
 * returns. Times are kept apart from the log, in the tick fields.
 */
#pragma once

#include "RecordingServices.h"
#include "macro/MacroSender.h"
#include "platform/Guard.h"
#include "platform/Wait.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace corvane {

// Bytes shown as text, control and 8-bit characters as <HH>.
inline QString visible(const std::string& bytes) {
    // Carriage return becomes <0D> and byte E9 becomes <E9>. The loop reads unsigned chars, since
    // a negative char would pass for a control character and print a wrong code.
    QString out;
    for (unsigned char c : bytes)
        out += c >= 0x20 && c < 0x7F ? QString(QChar(c))
                                     : QStringLiteral("<%1>").arg(c, 2, 16, QChar('0')).toUpper();
    return out;
}

// A main window that writes down everything the language asks of it, merged in order with
// the message boxes and shell calls recorded by the services.
class RecordingHost final : public MacroHost {
public:
    explicit RecordingHost(RecordingServices& services) : m_services(services) {}

    // Must be set before a macro presses a button while pressButton is empty, because
    // pressMacroButton then calls it without a check.
    MacroSender* sender = nullptr;
    // Bank macros for %M, sent through `sender` unless `pressButton` stands for the macro window.
    std::map<int, std::string> bank;
    std::function<void(int number)> pressButton;
    bool open = true;
    // The port closes during this send (the device went away): that byte is lost.
    std::size_t closeAtSend = 0;
    bool rtsMode = false;
    bool inverted = false;
    int delay = 0;
    bool logOpen = false;
    bool running = false;
    bool scriptUnreadable = false;
    // Shows how often the delay was asked for, which the log does not.
    int delayReads = 0;
    std::vector<long long> sendTicks;
    long long lastRtsTick = 0;
    long long breakOnTick = 0;
    long long breakOffTick = 0;

    void note(const QString& entry) {
        takeServiceCalls();
        m_log << entry;
    }
    // Everything since the previous call.
    QString record() {
        takeServiceCalls();
        const QString text = m_log.join(QStringLiteral("; "));
        m_log.clear();
        return text;
    }

    bool portIsOpen() override { return open; }
    void sendText(const std::string& bytes) override {
        sendTicks.push_back(tickMs());
        if (sendTicks.size() == closeAtSend) open = false;
        // Fetched before looking at the last entry: a message box between two sends must split
        // them into two entries.
        takeServiceCalls();
        const QString hex = QString::fromLatin1(QByteArray::fromStdString(bytes).toHex(' ').toUpper());
        // Sends in a row are joined, so three sends of one byte and one send of three bytes both
        // read "send 74 77 6F".
        if (!m_log.isEmpty() && m_log.last().startsWith(QStringLiteral("send ")))
            m_log.last() += QLatin1Char(' ') + hex;
        else
            m_log << QStringLiteral("send ") + hex;
    }
    void setRTS(bool on) override {
        lastRtsTick = tickMs();
        note(on ? "rts on" : "rts off");
    }
    void setBreak(bool on) override {
        (on ? breakOnTick : breakOffTick) = tickMs();
        note(on ? "break on" : "break off");
    }
    void setPortSpeed(int bitsPerSecond) override { note(QStringLiteral("speed %1").arg(bitsPerSecond)); }
    bool rtsOnTx() override { return rtsMode; }
    bool rtsInverted() override { return inverted; }
    int sendDelayMs() override {
        ++delayReads;
        return delay;
    }
    void appendTxMemo(const std::string& line) override { note("echo " + visible(line)); }
    void addToTxCounter(int count) override { note(QStringLiteral("tx+%1").arg(count)); }
    void pressMacroButton(int number) override {
        // Noted before the nested macro runs, so its output follows the press in the log.
        note(QStringLiteral("press %1").arg(number));
        if (pressButton)
            pressButton(number);
        else
            sender->SendMacro(bank[number]);
    }
    bool startLogEnabled() override { return !logOpen; }
    void pressStartLog() override {
        logOpen = true;
        note("start log");
    }
    bool stopLogEnabled() override { return logOpen; }
    void pressStopLog() override {
        logOpen = false;
        note("stop log");
    }
    bool scriptRunning() override { return running; }
    void pressScriptStop() override {
        running = false;
        note("stop script");
    }
    void loadScriptFile(const std::string& fileName) override {
        // Thrown before the note, so a failed load leaves no entry.
        if (scriptUnreadable)
            throw CorvaneError("Cannot open file \"" + fileName + "\". No such file or directory");
        note(QStringLiteral("load ") + QString::fromStdString(fileName));
    }
    void pressScriptRun() override {
        running = true;
        note("run script");
    }

private:
    void takeServiceCalls() {
        // The index remembers what was already copied. It relies on the services' list only
        // growing; entries added after a clear would be skipped until the list passed the old
        // length.
        for (; m_servicesSeen < m_services.calls.size(); ++m_servicesSeen)
            m_log << m_services.calls[m_servicesSeen];
    }

    RecordingServices& m_services;
    qsizetype m_servicesSeen = 0;
    QStringList m_log;
};

} // namespace corvane
