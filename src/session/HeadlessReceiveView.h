#pragma once

#include "session/ReceiveView.h"

#include <string>

namespace corvane {

// The receive box of a program without windows: only what the line assembly needs, the last
// line and how many lines there are.
class HeadlessReceiveView final : public ReceiveView {
public:
    bool isEmpty() const override { return m_breaks == 0 && m_last.empty(); }
    int lineCount() const override;
    int displayLineCount() override { return lineCount(); }
    std::string lastLine() const override { return m_last; }
    void editLastLine(size_t removeCount, std::string_view text) override;
    void endLastLine(std::string_view prefix) override;
    void clear() override;
    uint64_t outsideChanges() const override { return 0; }
    void appendHex(std::string_view text) override { m_last += text; }
    void addColumnLine(Column, std::string_view) override {}
    void setFollowNewLines(bool) override {}
    void flush() override {}

private:
    int m_breaks = 0;
    std::string m_last;
};

} // namespace corvane
