#pragma once

#include "serial/ComDrv32.h"

#include <QString>
#include <QTime>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace corvane {

class CaptureLog;
class ReceiveView;

// Counters and latches shared by the receive side, the transmit paths, the status bar and the
// script routines. The main window owns the one instance.
struct ConsoleState {
    int32_t rxCount = 0;      // bytes received since start or the last reset
    int32_t txCount = 0;      // bytes sent; the transmit paths add to it
    int32_t charCount = 0;    // received bytes equal to the counted character
    uint8_t receivedByte = 0; // the last received byte; scripts read and clear it
    std::string receivedLine; // the last line ended by CR in text display; scripts read and clear it
};

// Adds to a counter as a 32-bit register does: past the largest value it goes on from the smallest.
inline void addToCounter(int32_t& counter, int32_t amount) {
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + static_cast<uint32_t>(amount));
}

// The main window's receive controls as the pipeline reads them; the window keeps them current.
struct ReceiveOptions {
    bool hexDisplay = false;      // "HEX" chosen rather than "ASCII"
    bool timeStamps = false;      // "Time"
    bool lfEndsLine = false;      // "CR=LF"
    bool lfCompletesLine = false; // "LF ends line": an LF hands the line on as a CR does
    int countedChar = 13;         // ChCount0
    int clearChar = -1;           // RxClearChr: 1 to 255 empties the box, anything else is off
    bool decColumn = false;       // "Dec"
    bool hexColumn = false;       // "Hex"
    bool binColumn = false;       // "Bin"
};

// Where received data goes besides the display and the log. Each receiver is asked whether it is
// active right before it would get something; a hook left empty counts as inactive.
struct ReceiveHandOffs {
    std::function<bool()> bytePlotActive; // graph plots and is not in CSV mode
    std::function<void(uint8_t)> plotByte;
    std::function<bool()> linePlotActive; // graph plots in CSV mode
    std::function<void(const std::string&)> plotLine;
    std::function<bool()> responderEnabled;
    std::function<void(const std::string&)> respond; // may wait with events running
    std::function<bool()> remoteEnabled;
    std::function<void(const std::string&)> sendRemote; // gets the line followed by CR LF
};

// The 8-character bit pattern of the low 8 bits of `value`, most significant bit first.
std::string IntToBin(int value);

// Everything that happens to the bytes of one receive event: line state, counters, latches, side
// columns, hexadecimal or text display, capture log and the hand-offs of bytes and lines.
class ReceivePipeline {
public:
    ReceivePipeline(ReceiveView& view, ConsoleState& state, CaptureLog& log);

    ReceiveOptions options;
    ReceiveHandOffs handOffs;
    // The driver's line errors since the last call.
    std::function<TLineErrors()> takeLineErrors;
    // Status panel 3.
    std::function<void(const QString&)> showLineState;

    // One receive event of the driver. When the capture log cannot be written (or a receiver
    // throws) the remaining bytes of the event are dropped, what was received so far is still
    // shown, and the failure is thrown on.
    void receive(const uint8_t* data, int size);

private:
    enum class Stamp { Padded, Unpadded };

    void startEvent();
    void takeLineFromBoxIfChanged();
    void processByte(uint8_t byte);
    void assembleText(uint8_t byte);
    void endLineWithHandOffs();
    void showEndedLine(Stamp stamp);
    void showLine();
    void boxEmptied();
    void finishEvent(std::exception_ptr& failure);
    std::string stampText(Stamp stamp);

    ReceiveView& m_view;
    ConsoleState& m_state;
    CaptureLog& m_log;
    // The line being assembled. It goes on from event to event as long as the box shows what
    // this pipeline left there; in "ASCII" mode a change by anything else (CLEAR, the port
    // listing) or a switch from "HEX" makes the box's last line the current line again.
    std::string m_line;
    bool m_lineCarried = false;
    uint64_t m_seenOutsideChanges = 0;
    // The box shows m_line from m_hidden on (the box emptied itself at its limit mid-line), of
    // that m_inBox characters, of which the first m_keptInBox are still right (a backspace may
    // have cut them): the view is told only what changed, not the whole line again.
    size_t m_hidden = 0;
    size_t m_inBox = 0;
    size_t m_keptInBox = 0;
    bool m_afterCr = false;           // the last byte assembled was a CR, possibly in an earlier event
    std::optional<QTime> m_eventTime; // the wall clock of this event, read once
};

} // namespace corvane
