/*
 * Writes received bytes and notes to a log file by way of a memory buffer. Opening a formatted log
 * writes its header directly; after that, bytes, notes and the footer gather in m_pending, and
 * flush() hands them to the file in one write. Stopping adds the footer and then goes through
 * close(), which flushes first and releases the file whatever happens. m_file itself tells whether
 * a log is open, and m_stream chooses raw bytes over formatted text. Saving the receive box is
 * separate and touches no log.
 */
#include "session/CaptureLog.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/LocaleText.h"
#include "platform/Services.h"
#include "platform/WholeFile.h"

#include <QLocale>
#include <array>
#include <exception>

namespace corvane {

namespace {
const QByteArray kRule(47, '-');
const QByteArray kLineEnd("\r\n");

// "Date: " with the user's short date and long time, as header and footer show it.
QByteArray dateLine(const QDateTime& when) {
    const QString text = QStringLiteral("Date: ") + shortDateText(when.date()) + QStringLiteral(" - ") +
                         longTimeText(when.time());
    return QByteArray::fromStdString(toBytes(text)) + kLineEnd;
}

constexpr std::array<char, 16> kHexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Filled once at start-up, so showing a byte costs only a lookup. Byte 13 has high digit 0 and low
// digit 13, which gives "0D ".
const std::array<std::array<char, 3>, 256> kHexEntries = [] {
    std::array<std::array<char, 3>, 256> entries{};
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {kHexDigits[i >> 4], kHexDigits[i & 15], ' '};
    return entries;
}();
} // namespace

// The view points into the static table, so it stays valid after the call. There is no terminating
// zero; use its size.
std::string_view hexEntry(uint8_t byte) {
    return {kHexEntries[byte].data(), 3};
}

// Writes directly instead of calling flush(), which can throw: an exception leaving a destructor
// would end the program.
CaptureLog::~CaptureLog() {
    // The main window closes the log before it goes; a failure this late has nowhere to go.
    if (isOpen()) m_file.write(m_pending);
}

bool CaptureLog::startFromDialog(bool stream) {
    Services::FileDialog dialog;
    dialog.title = QStringLiteral("Select log file");
    dialog.filter = QStringLiteral("All files (*.*)|*.*|Log files (*.log)|*.log");
    dialog.filterIndex = 2;
    dialog.defaultExt = QStringLiteral("*.log");
    dialog.fileName = suggestedFileName(services().now());
    // A log file is usually new, so the dialog must accept a name that does not exist yet.
    const std::optional<QString> path = services().saveFileName(dialog);
    if (!path) return false;
    start(*path, stream);
    return true;
}

// The old log is closed first. If its last flush fails, the exception leaves here before the new
// file is created or emptied.
void CaptureLog::start(const QString& path, bool stream) {
    close();
    m_file.setFileName(path);
    // Unbuffered, so each write goes straight to the system and its result shows a refusal at
    // once, not at some later flush or close.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw fileError(QStringLiteral("Cannot create file"));
    m_stream = stream;
    if (stream) return;
    const QByteArray header = "Corvane log file\r\n" + dateLine(services().now()) + kRule + kLineEnd;
    if (m_file.write(header) != header.size()) {
        // The error is built before the file is closed, because it takes its text from m_file and
        // closing can reset that.
        const CorvaneError error = fileError(QStringLiteral("Cannot write file"));
        closeFile();
        throw error;
    }
}

void CaptureLog::stop() {
    if (!isOpen()) return;
    // The leading line end finishes a line the received data may have left open. A stream log gets
    // no footer, since it holds only received bytes.
    if (!m_stream)
        m_pending += kLineEnd + kRule + kLineEnd + dateLine(services().now()) + "End log file" + kLineEnd;
    close();
}

void CaptureLog::close() {
    if (!isOpen()) return;
    // The failure is held back until the file is closed, so a full disk cannot leave the log open
    // after close().
    std::exception_ptr failure;
    try {
        flush();
    } catch (...) {
        failure = std::current_exception();
    }
    closeFile();
    if (failure) std::rethrow_exception(failure);
}

void CaptureLog::writeByte(uint8_t byte, Form form, std::string_view crStamp) {
    if (!isOpen()) return;
    if (m_stream) {
        m_pending += static_cast<char>(byte);
    } else if (form == Form::Hex) {
        const std::string_view entry = hexEntry(byte);
        m_pending.append(entry.data(), static_cast<qsizetype>(entry.size()));
        // The column runs from 0 to 15. At 15 this byte is the sixteenth entry, so the line ends
        // and counting restarts at 0.
        if (m_hexColumn < 15) {
            ++m_hexColumn;
        } else {
            m_pending += kLineEnd;
            m_hexColumn = 0;
        }
    } else {
        m_pending += static_cast<char>(byte);
        if (byte == 13) m_pending.append(crStamp.data(), static_cast<qsizetype>(crStamp.size()));
    }
}

void CaptureLog::writeNote(std::string_view text) {
    if (!isOpen() || m_stream) throw CorvaneError("File not open");
    // One clock reading serves both date and time, so they cannot disagree around midnight.
    const QDateTime now = services().now();
    const QDate date = now.date();
    const QTime time = now.time();
    // 2013-01-16 14:05:09 gives "*NOTE-2013.01.16@14:05:09 - "; the precision in %2.2d supplies
    // the leading zeros.
    m_pending += QString::asprintf("*NOTE-%4d.%2.2d.%2.2d@%2.2d:%2.2d:%2.2d - ", date.year(), date.month(),
                                   date.day(), time.hour(), time.minute(), time.second())
                     .toLatin1();
    m_pending.append(text.data(), static_cast<qsizetype>(text.size()));
    m_pending += kLineEnd;
    flush();
}

void CaptureLog::flush() {
    if (m_pending.isEmpty() || !isOpen()) return;
    const qint64 written = m_file.write(m_pending);
    // A short write counts as a failure too, though part of the data may then be in the file.
    const bool complete = written == m_pending.size();
    // Emptied before the throw, so the next flush does not write the same bytes a second time.
    m_pending.truncate(0);
    if (!complete) throw fileError(QStringLiteral("Cannot write file"));
}

QString CaptureLog::suggestedFileName(const QDateTime& when) {
    const QDate date = when.date();
    const QTime time = when.time();
    return QString::asprintf("%d%2.2d%2.2d%2.2d%2.2d%2.2d.log", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second());
}

CorvaneError CaptureLog::fileError(const QString& what) const {
    return CorvaneError(
        toBytes(QStringLiteral("%1 \"%2\". %3").arg(what, m_file.fileName(), m_file.errorString())));
}

void CaptureLog::closeFile() {
    m_file.close();
    m_pending.clear();
    m_stream = false;
}

void saveReceiveBox(const QStringList& lines) {
    QByteArray content;
    // The lines "a", "b" and "" are saved as two lines, and a single empty line gives an empty
    // file. The isEmpty() test must come first, as last() needs an element.
    const qsizetype count = !lines.isEmpty() && lines.last().isEmpty() ? lines.size() - 1 : lines.size();
    for (qsizetype i = 0; i < count; ++i)
        content += lines[i].toLatin1() + kLineEnd;
    writeWholeFile(QStringLiteral("RxSave.dat"), content);
}

} // namespace corvane
