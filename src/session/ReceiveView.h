#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// The receive box is emptied at the start of a receive event when it holds more lines than this;
// each side column keeps as many of its newest lines, so a long capture stays within bounds.
constexpr int kReceiveMaxLines = 2000;

// A received line longer than this is broken into display lines of this many characters. So
// appending to a line that never ends costs the same per byte however long it grew, and the line
// limit bounds the box's memory also then. Shorter lines are shown and counted as they are.
constexpr int kDisplayLineChars = 1024;

// The receive box and its three side columns as the receive pipeline sees them. Texts are bytes.
// Changes may be held back and applied together: flush() applies them, and the pipeline calls it
// at the end of every receive event and before anything that lets other events run.
class ReceiveView {
public:
    enum class Column { Dec, Hex, Bin };

    virtual ~ReceiveView() = default;

    virtual bool isEmpty() const = 0;
    // Lines as the text holds them, each display line of a broken long line counted; a final line
    // break does not start a line of its own.
    virtual int lineCount() const = 0;
    // Lines as shown: a line wrapped at the box's width counts once per screen line.
    virtual int displayLineCount() = 0;
    // The text after the last line break, display breaks joined; empty when the box ends with a
    // line break.
    virtual std::string lastLine() const = 0;
    // Removes up to `removeCount` characters from the end of the last line, then appends `text`
    // to it; in an empty box the text becomes the first line.
    virtual void editLastLine(size_t removeCount, std::string_view text) = 0;
    // Puts `prefix` in front of the last line and starts an empty line after it.
    virtual void endLastLine(std::string_view prefix) = 0;
    // Empties the receive box only.
    virtual void clear() = 0;
    // Counts the changes of the box made other than through this interface (the user's CLEAR, the
    // port listing): after one, the box's last line is no longer what the pipeline left there.
    virtual uint64_t outsideChanges() const = 0;
    // Appends to the running text, puts the caret at the end and scrolls it into view, whether
    // or not the box follows new lines.
    virtual void appendHex(std::string_view text) = 0;
    virtual void addColumnLine(Column column, std::string_view text) = 0;
    // On: every change brings the last line into view. Off: the box stays where the user
    // scrolled it.
    virtual void setFollowNewLines(bool follow) = 0;
    virtual void flush() = 0;
};

} // namespace corvane
