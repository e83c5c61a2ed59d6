#pragma once

#include "ReceiveView.h"

#include <string>

// The receive box of a program without windows: only what the line assembly needs, the last
// line and how many lines there are.
class HeadlessReceiveView final : public ReceiveView {
public:
    bool isEmpty() const override { return m_lines == 0; }
    int lineCount() const override { return m_lines; }
    int displayLineCount() override { return m_lines; }
    std::string lastLine() const override { return m_last; }
    void setLastLine(std::string_view text) override;
    void addEmptyLine() override;
    void clear() override;
    void appendHex(std::string_view text) override;
    void addColumnLine(Column, std::string_view) override {}
    void setFollowNewLines(bool) override {}
    void flush() override {}

private:
    int m_lines = 0;
    std::string m_last;
};
