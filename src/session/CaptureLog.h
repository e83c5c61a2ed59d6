#pragma once

#include "platform/Guard.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string_view>

namespace corvane {

// The capture log: a formatted log (header, received data as the receive box shows it, notes,
// footer) or a stream log (the received bytes exactly as they came). At most one is open.
//
// Received bytes are collected in memory and written at flush(). The receive pipeline flushes at
// the end of every receive event and before every hand-off that can wait with events running
// (the responder's answer), so the file is complete whenever anything else can look at it, while
// a busy port costs one write per event instead of one per byte. Header, notes and footer are
// written at once.
//
// File failures throw CorvaneError with the system's text; a failed write leaves the log open.
class CaptureLog {
public:
    enum class Form { Text, Hex };

    CaptureLog() = default;
    ~CaptureLog();
    CaptureLog(const CaptureLog&) = delete;
    CaptureLog& operator=(const CaptureLog&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    bool isStream() const { return isOpen() && m_stream; }
    // Hexadecimal entries already on the formatted log's current line; kept from log to log.
    int hexColumn() const { return m_hexColumn; }

    // Asks for the file ("Select log file", preset to the current date and time) and starts the
    // log there. False when the user cancels; throws when the file cannot be created.
    bool startFromDialog(bool stream);
    // Creates the file empty (overwriting) and, for a formatted log, writes the header. Throws
    // when the file cannot be created or the header written; no log is open then.
    void start(const QString& path, bool stream);
    // Writes the footer of a formatted log and closes the file. The file is closed even when the
    // footer could not be written; the failure is thrown afterwards.
    void stop();
    // Closes the file without a footer (the main window closing).
    void close();

    // One received byte, in the form of the receive display. `crStamp` ("9:05:07.042> ") follows
    // a CR in text form; empty without time stamps.
    void writeByte(uint8_t byte, Form form, std::string_view crStamp);
    // A note line in the formatted log, stamped with the current date and time. Throws "File not
    // open" when no formatted log is open.
    void writeNote(std::string_view text);
    // Writes what was collected; throws when the file refuses it (that data is dropped).
    void flush();

    // "20130116140509.log" for 2013-01-16 14:05:09.
    static QString suggestedFileName(const QDateTime& when);

private:
    CorvaneError fileError(const QString& what) const;
    void closeFile();

    QFile m_file;
    bool m_stream = false;
    QByteArray m_pending;
    int m_hexColumn = 0;
};

// A byte as the hexadecimal display and the hexadecimal log show it: two upper-case digits and
// a blank ("0D ").
std::string_view hexEntry(uint8_t byte);

// Writes the receive box's lines, each ended by CR LF, to "RxSave.dat" in the current directory,
// replacing it. A final line break does not make an empty last line. Throws on a file error.
void saveReceiveBox(const QStringList& lines);

} // namespace corvane
