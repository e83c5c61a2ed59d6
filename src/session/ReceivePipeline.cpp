#include "session/ReceivePipeline.h"

#include "platform/Services.h"
#include "session/CaptureLog.h"
#include "session/ReceiveView.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

namespace corvane {

namespace {
bool active(const std::function<bool()>& test) {
    return test && test();
}
} // namespace

std::string IntToBin(int value) {
    std::string bits(8, '0');
    for (int i = 0; i < 8; ++i)
        if (value & (0x80 >> i)) bits[static_cast<size_t>(i)] = '1';
    return bits;
}

ReceivePipeline::ReceivePipeline(ReceiveView& view, ConsoleState& state, CaptureLog& log)
    : m_view(view), m_state(state), m_log(log) {}

void ReceivePipeline::receive(const uint8_t* data, int size) {
    startEvent();
    std::exception_ptr failure;
    try {
        for (int i = 0; i < size; ++i)
            processByte(data[i]);
    } catch (...) {
        failure = std::current_exception();
    }
    finishEvent(failure);
    if (failure) std::rethrow_exception(failure);
}

void ReceivePipeline::startEvent() {
    const TLineErrors errors = takeLineErrors ? takeLineErrors() : 0;
    if (showLineState)
        showLineState((errors & leFrame)     ? QStringLiteral("FRAME ERROR")
                      : (errors & leOverrun) ? QStringLiteral("OVERRUN ERROR")
                                             : QStringLiteral("Rx OK"));
    // Keeps the window responsive under a continuous stream.
    QCoreApplication::processEvents();
    m_eventTime.reset();
    if (options.timeStamps) m_eventTime = services().now().time();
    takeLineFromBoxIfChanged();
    // The line is taken before the box empties itself at its limit: the display may lose the
    // start of a line, the receivers may not.
    const int lines = options.hexDisplay ? m_view.displayLineCount() : m_view.lineCount();
    if (lines > kReceiveMaxLines) {
        m_view.clear();
        // Shown again: the line's last display line, all of a line of usual length.
        m_hidden = m_line.size() - m_line.size() % kDisplayLineChars;
        boxEmptied();
    }
}

void ReceivePipeline::takeLineFromBoxIfChanged() {
    const uint64_t outside = m_view.outsideChanges();
    if (options.hexDisplay) {
        m_line.clear();
        m_lineCarried = false;
    } else if (!m_lineCarried || outside != m_seenOutsideChanges) {
        m_line = m_view.isEmpty() ? std::string() : m_view.lastLine();
        m_lineCarried = true;
        m_hidden = 0;
        m_inBox = m_keptInBox = m_line.size();
    }
    m_seenOutsideChanges = outside;
}

void ReceivePipeline::boxEmptied() {
    m_inBox = m_keptInBox = 0;
}

void ReceivePipeline::processByte(uint8_t byte) {
    m_state.receivedByte = byte;
    if (handOffs.plotByte && active(handOffs.bytePlotActive)) handOffs.plotByte(byte);
    addToCounter(m_state.rxCount, 1);
    if (byte == options.countedChar) addToCounter(m_state.charCount, 1);

    const std::string_view hex = hexEntry(byte);
    if (options.decColumn) {
        char digits[4];
        const auto end = std::to_chars(digits, digits + sizeof digits, byte).ptr;
        m_view.addColumnLine(ReceiveView::Column::Dec,
                             std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    if (options.hexColumn) m_view.addColumnLine(ReceiveView::Column::Hex, hex.substr(0, 2));
    if (options.binColumn) m_view.addColumnLine(ReceiveView::Column::Bin, IntToBin(byte));

    if (options.hexDisplay) m_view.appendHex(hex);
    if (m_log.isOpen())
        m_log.writeByte(byte, options.hexDisplay ? CaptureLog::Form::Hex : CaptureLog::Form::Text,
                        byte == 13 && options.timeStamps ? stampText(Stamp::Padded) + "> " : std::string());
    if (!options.hexDisplay) assembleText(byte);
}

void ReceivePipeline::assembleText(uint8_t byte) {
    if (options.clearChar >= 1 && options.clearChar <= 255 && byte == options.clearChar) {
        // The line stays and goes on; the end of the event shows it again.
        m_view.clear();
        boxEmptied();
    }
    switch (byte) {
    case 0:
        m_line += "<0>";
        break;
    case 8:
        if (!m_line.empty()) {
            m_line.pop_back();
            if (m_line.size() < m_hidden) {
                m_hidden = m_line.size();
                m_keptInBox = 0;
            }
            m_keptInBox = std::min(m_keptInBox, m_line.size() - m_hidden);
        }
        break;
    case 10:
        // CR LF is one line end, also when the CR came with the previous read.
        if (options.lfCompletesLine) {
            if (!m_afterCr) endLineWithHandOffs();
        } else if (options.lfEndsLine)
            showEndedLine(m_view.isEmpty() ? Stamp::Unpadded : Stamp::Padded);
        break;
    case 13:
        endLineWithHandOffs();
        break;
    default:
        m_line += static_cast<char>(byte);
    }
    m_afterCr = byte == 13;
}

void ReceivePipeline::endLineWithHandOffs() {
    if (handOffs.plotLine && active(handOffs.linePlotActive)) handOffs.plotLine(m_line);
    if (handOffs.respond && active(handOffs.responderEnabled)) {
        // The answer may wait with events running: the screen and the log file must be complete first.
        m_view.flush();
        m_log.flush();
        handOffs.respond(m_line);
        // The user may have emptied the box meanwhile: the ended line is then shown whole.
        if (m_view.outsideChanges() != m_seenOutsideChanges) {
            m_seenOutsideChanges = m_view.outsideChanges();
            m_hidden = 0;
            boxEmptied();
        }
    }
    if (handOffs.sendRemote && active(handOffs.remoteEnabled)) handOffs.sendRemote(m_line + "\r\n");
    m_state.receivedLine = m_line;
    showEndedLine(Stamp::Padded);
}

void ReceivePipeline::showEndedLine(Stamp stamp) {
    const std::string prefix = options.timeStamps ? stampText(stamp) + "> " : std::string();
    showLine();
    m_view.endLastLine(prefix);
    m_line.clear();
    m_hidden = 0;
    boxEmptied();
}

void ReceivePipeline::showLine() {
    const size_t shown = m_line.size() - m_hidden;
    if (m_keptInBox == m_inBox && shown == m_inBox) return;
    m_view.editLastLine(m_inBox - m_keptInBox, std::string_view(m_line).substr(m_hidden + m_keptInBox));
    m_inBox = m_keptInBox = shown;
}

void ReceivePipeline::finishEvent(std::exception_ptr& failure) {
    // A partial line is shown at once; its stamp comes with its end.
    showLine();
    m_view.flush();
    try {
        m_log.flush();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
}

std::string ReceivePipeline::stampText(Stamp stamp) {
    // "Time" switched on while this event waited for the responder: the clock is read now.
    if (!m_eventTime) m_eventTime = services().now().time();
    const QTime& t = *m_eventTime;
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, stamp == Stamp::Padded ? "%d:%2.2d:%2.2d.%3.3d" : "%d:%d:%d.%3.3d",
                      t.hour(), t.minute(), t.second(), t.msec());
    return std::string(text, static_cast<size_t>(length));
}

} // namespace corvane
