#include "ErrorPositions.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace corvane::suite {
namespace {

struct ErrorLine {
    std::string_view text;  // the whole line, without its line end
    std::string_view where; // "MODULE(POS)"
    long position = -1;
};

// The first line that starts "Error: MODULE(POS)", where POS is a whole number.
std::optional<ErrorLine> FindErrorLine(std::string_view output) {
    constexpr std::string_view kPrefix = "Error: ";
    for (size_t start = 0; start < output.size();) {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string_view line = output.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, kPrefix.size()) != kPrefix) continue;
        const size_t open = line.find('(', kPrefix.size());
        const size_t close = open == std::string_view::npos ? open : line.find(')', open);
        if (close == std::string_view::npos) continue;
        const std::string_view number = line.substr(open + 1, close - open - 1);
        long position = 0;
        const auto [rest, failure] = std::from_chars(number.data(), number.data() + number.size(), position);
        if (failure != std::errc() || rest != number.data() + number.size()) continue;
        return ErrorLine{line, line.substr(kPrefix.size(), close + 1 - kPrefix.size()), position};
    }
    return std::nullopt;
}

// "MAIN(31) is line 3, column 8:" and the source line with a caret under the column. Lines end
// at a line feed; a carriage return before it is not shown.
std::string Describe(std::string_view label, std::string_view source, const std::optional<ErrorLine>& error) {
    std::string text(label);
    if (!error) return text + " has no error position\n";
    text += " " + std::string(error->where);
    if (error->position < 0) return text + " has no position\n";
    const auto offset = static_cast<size_t>(error->position);
    if (offset > source.size()) return text + " is past the end of the script\n";
    const size_t lineEnd = offset == 0 ? std::string_view::npos : source.rfind('\n', offset - 1);
    const size_t begin = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    size_t end = std::min(source.find('\n', begin), source.size());
    if (end > begin && source[end - 1] == '\r') --end;
    const auto line =
        std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(begin), '\n') + 1;
    text += " is line " + std::to_string(line) + ", column " + std::to_string(offset - begin + 1) + ":\n";
    text += "  " + std::string(source.substr(begin, end - begin)) + "\n  ";
    // Tabs stay tabs so that the caret lines up however the terminal shows them.
    for (size_t i = begin; i < offset; ++i)
        text += i < end && source[i] == '\t' ? '\t' : ' ';
    return text + "^\n";
}

} // namespace

std::string ExplainErrorPositions(std::string_view source, std::string_view expected,
                                  std::string_view actual) {
    const std::optional<ErrorLine> want = FindErrorLine(expected);
    const std::optional<ErrorLine> got = FindErrorLine(actual);
    if (!want && !got) return {};
    if (want && got && want->text == got->text) return {};
    return Describe("expected", source, want) + Describe("actual", source, got);
}

} // namespace corvane::suite
