/*
 * Reads a time of day from a short text in one pass from left to right. ParseTimeText drives a
 * Scanner whose methods share one position and move it past what they accept, so the order of the
 * calls is the grammar. A required part that is missing ends the parse with no value, and so does
 * text left over at the end.
 */
#include "script/lib/TimeText.h"

#include <cctype>

namespace corvane::script::lib {

namespace {

// Holds a view, not a copy, so the text must outlive the scanner. m_at never passes the end of
// m_text, which the subtraction in Marker relies on.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void SkipBlanks() {
        while (m_at < m_text.size() && m_text[m_at] == ' ')
            ++m_at;
    }
    bool AtEnd() const { return m_at == m_text.size(); }
    bool Take(char c) {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool TakeSeparator() { return Take(':') || Take('.'); }
    bool DigitNext() const {
        return m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]));
    }
    // One to `most` digits; gives their value and how many there were.
    std::optional<int> Number(int most, int* count = nullptr) {
        int value = 0;
        int n = 0;
        // Digits beyond `most` stay unread: "123:00" gives 12, and the separator wanted next then
        // fails on the 3.
        while (n < most && DigitNext()) {
            value = value * 10 + (m_text[m_at++] - '0');
            ++n;
        }
        if (count) *count = n;
        return n > 0 ? std::optional<int>(value) : std::nullopt;
    }
    // 1 for the morning marker, 2 for the afternoon one, 0 for neither.
    int Marker(std::string_view am, std::string_view pm) {
        for (int which = 1; which <= 2; ++which) {
            const std::string_view marker = which == 1 ? am : pm;
            // An empty marker is skipped because it would match anywhere. The length test comes
            // first so that SameLetters gets two texts of equal length.
            if (!marker.empty() && m_text.size() - m_at >= marker.size() &&
                SameLetters(m_text.substr(m_at, marker.size()), marker)) {
                m_at += marker.size();
                return which;
            }
        }
        return 0;
    }

private:
    static bool SameLetters(std::string_view a, std::string_view b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }

    std::string_view m_text;
    size_t m_at = 0;
};

} // namespace

std::optional<TTimeParts> ParseTimeText(std::string_view text, std::string_view am, std::string_view pm) {
    Scanner scan(text);
    scan.SkipBlanks();
    int marker = scan.Marker(am, pm);
    scan.SkipBlanks();
    TTimeParts time;
    const std::optional<int> hour = scan.Number(2);
    if (!hour || !scan.TakeSeparator()) return std::nullopt;
    const std::optional<int> minute = scan.Number(2);
    if (!minute) return std::nullopt;
    time.hour = *hour;
    time.minute = *minute;
    if (scan.TakeSeparator()) {
        const std::optional<int> second = scan.Number(2);
        if (!second) return std::nullopt;
        time.second = *second;
        if (scan.Take('.') || scan.Take(',')) {
            int digits = 0;
            const std::optional<int> fraction = scan.Number(3, &digits);
            if (!fraction || scan.DigitNext()) return std::nullopt;
            // Scales by the digits written: "5" is 500 ms, while "05" and "050" are both 50.
            time.msec = *fraction * (digits == 1 ? 100 : digits == 2 ? 10 : 1);
        }
    }
    scan.SkipBlanks();
    // Looked for only when none came first; a second marker stays unread and fails the end test.
    if (!marker) marker = scan.Marker(am, pm);
    scan.SkipBlanks();
    if (!scan.AtEnd()) return std::nullopt;
    if (marker) {
        if (time.hour < 1 || time.hour > 12) return std::nullopt;
        // 12 wraps to 0 before the afternoon's 12 is added: 12 am gives 0, 12 pm gives 12, 3 pm
        // gives 15.
        time.hour = time.hour % 12 + (marker == 2 ? 12 : 0);
    }
    return time;
}

} // namespace corvane::script::lib
