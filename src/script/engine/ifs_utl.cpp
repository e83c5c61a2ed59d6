/*
 * Turns script source into a list of tokens with a movable cursor, and supplies the text, number,
 * list and name lookup helpers that go with it. Tokenize cuts the text at its first NUL and calls
 * ScanToken again and again, each time stepping on by the length it returns. Blanks and comments
 * are dropped there, words are upper-cased and split into keywords and hashed identifiers, and
 * number literals are converted once. The cursor is an index into that list, with -1 for no
 * current token, so Tokenize has to succeed before a seek can find anything. The list and index
 * classes stand apart from the parser.
 */
#include "script/engine/ifs_utl.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace corvane::script {

namespace {

struct Keyword {
    std::string_view spelling;
    TIfTokenKind kind;
};

// Sorted by spelling for the binary search.
constexpr std::array<Keyword, 56> kKeywords{{
    {"AND", tkAnd},
    {"ARRAY", tkArray},
    {"AS", tkAs},
    {"BEGIN", tkBegin},
    {"BREAK", tkBreak},
    {"CASE", tkCase},
    {"CLASS", tkClass},
    {"CONST", tkConst},
    {"CONSTRUCTOR", tkConstructor},
    {"CONTINUE", tkContinue},
    {"DESTRUCTOR", tkDestructor},
    {"DIV", tkDiv},
    {"DO", tkDo},
    {"DOWNTO", tkDownto},
    {"ELSE", tkElse},
    {"END", tkEnd},
    {"EXCEPT", tkExcept},
    {"EXIT", tkExit},
    {"EXTERNAL", tkExternal},
    {"FINALLY", tkFinally},
    {"FOR", tkFor},
    {"FORWARD", tkForward},
    {"FUNCTION", tkFunction},
    {"IF", tkIf},
    {"IN", tkIn},
    {"INHERITED", tkInherited},
    {"IS", tkIs},
    {"MOD", tkMod},
    {"NOT", tkNot},
    {"OF", tkOf},
    {"OR", tkOr},
    {"OVERRIDE", tkOverride},
    {"PRIVATE", tkPrivate},
    {"PROCEDURE", tkProcedure},
    {"PROGRAM", tkProgram},
    {"PROPERTY", tkProperty},
    {"PROTECTED", tkProtected},
    {"PUBLIC", tkPublic},
    {"PUBLISHED", tkPublished},
    {"RECORD", tkRecord},
    {"REPEAT", tkRepeat},
    {"SET", tkSet},
    {"SHL", tkShl},
    {"SHR", tkShr},
    {"THEN", tkThen},
    {"TO", tkTo},
    {"TRY", tkTry},
    {"TYPE", tkType},
    {"UNIT", tkUnit},
    {"UNTIL", tkUntil},
    {"USES", tkUses},
    {"VAR", tkVar},
    {"VIRTUAL", tkVirtual},
    {"WHILE", tkWhile},
    {"WITH", tkWith},
    {"XOR", tkXor},
}};

// A row added out of order stops the build here; at run time it would only make some keywords scan
// as plain identifiers.
static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end(),
                             [](const Keyword& a, const Keyword& b) { return a.spelling < b.spelling; }));

// Expects upper case, as the spellings are compared byte by byte. The search gives the first
// spelling not less than the word, which need not be equal: ENDING lands on EXCEPT, fails the
// comparison and is an identifier.
TIfTokenKind KeywordKind(std::string_view upper) {
    auto first = kKeywords.begin();
    auto last = kKeywords.end();
    auto it = std::lower_bound(first, last, upper,
                               [](const Keyword& k, std::string_view s) { return k.spelling < s; });
    return (it != last && it->spelling == upper) ? it->kind : tkIdentifier;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The length counts characters from the start of the token. On a failed scan Tokenize uses only
// the result.
struct Scan {
    TIfTokenKind kind;
    size_t length;
    ScanResult result;
};

// Classifies the token starting at `at`; `text` ends at its first NUL.
Scan ScanToken(std::string_view text, size_t at) {
    const size_t n = text.size();
    // Reading past the end gives NUL, so looking one character ahead needs no bounds check of its
    // own.
    auto ch = [&](size_t i) { return i < n ? text[i] : '\0'; };
    const char c = ch(at);
    size_t i = at;
    switch (c) {
    case '\0':
        return {tkEndOfText, 0, srOk};
    case ' ':
    case '\t':
    case '\r':
    case '\n':
        while (IsBlank(ch(i)))
            ++i;
        return {tkWhiteSpace, i - at, srOk};
    case '{': {
        // Comments of this form do not nest: the first closing brace ends the comment, however
        // many were opened.
        size_t close = text.find('}', at + 1);
        if (close == std::string_view::npos) return {tkComment, n - at, srCommentError};
        return {tkComment, close + 1 - at, srOk};
    }
    case '(': {
        if (ch(at + 1) != '*') return {tkOpenRound, 1, srOk};
        size_t close = text.find("*)", at + 1);
        if (close == std::string_view::npos) return {tkComment, n - at, srCommentError};
        return {tkComment, close + 2 - at, srOk};
    }
    case '/': {
        if (ch(at + 1) != '/') return {tkDivide, 1, srOk};
        i = at + 2;
        while (i < n && !IsLineEnd(text[i]))
            ++i;
        // A line comment has to be ended by a line end; if the text runs out first, the scan
        // fails.
        if (i >= n) return {tkComment, n - at, srCommentError};
        ++i;
        // Takes the second half of a CR LF pair. A following blank line may lose its line end here
        // too, which changes nothing, as white space is dropped anyway.
        if (IsLineEnd(ch(i))) ++i;
        return {tkComment, i - at, srOk};
    }
    case '$':
        ++i;
        while (IsHexDigit(ch(i)))
            ++i;
        return {tkHex, i - at, srOk};
    case '\'':
        ++i;
        // The literal stops at the next quote and may not cross a line end. A doubled quote is
        // therefore not joined here: 'it''s' gives two adjacent tkString tokens, 'it' and 's'.
        while (i < n && text[i] != '\'' && !IsLineEnd(text[i]))
            ++i;
        if (ch(i) != '\'') return {tkString, i - at, srStringError};
        return {tkString, i + 1 - at, srOk};
    case '#':
        ++i;
        if (ch(i) == '$') {
            ++i;
            while (IsLetter(ch(i)) || IsDigit(ch(i)))
                ++i;
            return {tkChar, i - at, srOk};
        }
        while (IsDigit(ch(i)))
            ++i;
        // A decimal character code must not run into a name: #65 is one token, while #65a fails
        // and is not split into #65 and a.
        if (IsLetter(ch(i)) || ch(i) == '_') return {tkChar, i - at, srCharError};
        return {tkChar, i - at, srOk};
    case ':':
        return ch(at + 1) == '=' ? Scan{tkAssign, 2, srOk} : Scan{tkColon, 1, srOk};
    case '<':
        if (ch(at + 1) == '=') return {tkLessEqual, 2, srOk};
        if (ch(at + 1) == '>') return {tkNotEqual, 2, srOk};
        return {tkLess, 1, srOk};
    case '>':
        return ch(at + 1) == '=' ? Scan{tkGreaterEqual, 2, srOk} : Scan{tkGreater, 1, srOk};
    case '=':
        return {tkEqual, 1, srOk};
    case ')':
        return {tkCloseRound, 1, srOk};
    case '[':
        return {tkOpenBlock, 1, srOk};
    case ']':
        return {tkCloseBlock, 1, srOk};
    case ',':
        return {tkComma, 1, srOk};
    case '.':
        return {tkPeriod, 1, srOk};
    case '@':
        return {tkAddress, 1, srOk};
    case '^':
        return {tkDereference, 1, srOk};
    case ';':
        return {tkSemicolon, 1, srOk};
    case '+':
        return {tkPlus, 1, srOk};
    case '-':
        return {tkMinus, 1, srOk};
    case '*':
        return {tkMultiply, 1, srOk};
    default:
        break;
    }
    if (IsLetter(c) || c == '_') {
        while (IsLetter(ch(i)) || IsDigit(ch(i)) || ch(i) == '_')
            ++i;
        return {tkIdentifier, i - at, srOk};
    }
    if (IsDigit(c)) {
        // Tells the two number kinds apart: 12 stays an integer, while a period or an exponent, as
        // in 1.5 or 2E3, makes it real.
        bool real = false;
        while (IsDigit(ch(i)))
            ++i;
        if (ch(i) == '.') {
            real = true;
            ++i;
            while (IsDigit(ch(i)))
                ++i;
        }
        if (ch(i) == 'E' || ch(i) == 'e') {
            real = true;
            ++i;
            // A sign belongs to the exponent only when digits follow it: `1E-5` is one number.
            if ((ch(i) == '+' || ch(i) == '-') && IsDigit(ch(i + 1))) ++i;
            while (IsDigit(ch(i)))
                ++i;
        }
        return {real ? tkReal : tkInteger, i - at, srOk};
    }
    // No token starts with this character. The kind is only a filler, because Tokenize looks at
    // the result before the kind.
    return {tkEndOfText, 1, srSyntaxError};
}

} // namespace

// The keyword kinds must stay one unbroken run from tkAnd to tkForward: 85 - 30 + 1 = 56 rows. A
// new keyword needs an enum value, a table row and a larger array size together.
static_assert(kKeywords.size() == tkForward - tkAnd + 1, "one keyword per keyword kind");

// Rotates the sum left by 7 bits and adds the next byte, so the order of letters counts: for AB,
// 65 becomes 8320, plus 66 is 8386. Bytes are read unsigned so that those above 127 add the same
// on every platform. Case matters, so a name must be upper-cased before its hash can match a
// token's.
uint32_t NameHash(std::string_view name) {
    uint32_t h = 0;
    for (unsigned char b : name)
        h = ((h << 7) | (h >> 25)) + b;
    return h;
}

// Changes only a to z, whatever the locale; other bytes, including those of UTF-8 sequences, pass
// through.
std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string LowerCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Only a space ends a word, not a tab. Text that begins with a space has an empty first word.
std::string FirstWord(std::string_view text) {
    size_t blank = text.find(' ');
    return std::string(blank == std::string_view::npos ? text : text.substr(0, blank));
}

std::string TrimLeadingBlanks(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Extra spaces after the first word go too: "a  b c" gives "b c". Text without a space gives an
// empty string.
std::string DropFirstWord(std::string_view text) {
    size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string() : TrimLeadingBlanks(text.substr(blank + 1));
}

// Succeeds only if the whole text is a number, and leaves the output untouched on failure.
bool TryStrToInt(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    bool negative = false;
    size_t i = 0;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i < text.size() && text[i] == '$') {
        uint32_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + i + 1, text.data() + text.size(), value, 16);
        if (ec != std::errc() || ptr != text.data() + text.size() || i + 1 == text.size()) return false;
        // Negating as unsigned wraps without overflow: -$1 becomes $FFFFFFFF, which is -1.
        out = static_cast<int32_t>(negative ? 0u - value : value);
        return true;
    }
    // The sign is already taken, and from_chars would accept another minus, so --5 has to be
    // stopped here.
    if (i == text.size() || !IsDigit(text[i])) return false;
    // 64 bits hold 2147483648 before the sign is applied, so -2147483648 is accepted while
    // 2147483648 fails the range test.
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value, 10);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    if (negative) value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

int32_t StrToIntDef(std::string_view text, int32_t fallback) {
    int32_t value;
    return TryStrToInt(text, value) ? value : fallback;
}

// A result of -1 can mean either bad text or the number -1; use TryStrToInt where the difference
// matters.
int32_t StrToIntOrMinusOne(std::string_view text) {
    return StrToIntDef(text, -1);
}

bool TryStrToReal(std::string_view text, long double& out) {
    if (text.empty()) return false;
    size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // Requires a digit or period after the sign, which keeps out a second sign and the words inf
    // and nan that from_chars would read.
    if (i == text.size() || !(IsDigit(text[i]) || text[i] == '.')) return false;
    long double value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = text[0] == '-' ? -value : value;
    return true;
}

long double StrToRealOrMinusOne(std::string_view text) {
    long double value;
    return TryStrToReal(text, value) ? value : -1.0L;
}

// ---------------------------------------------------------------------------------------------
// TIfPascalParser

TIfPascalParser::TokenizeResult TIfPascalParser::Tokenize(std::string_view text) {
    ClearTokens();
    size_t nul = text.find('\0');
    if (nul != std::string_view::npos) text = text.substr(0, nul);
    size_t at = 0;
    for (;;) {
        Scan s = ScanToken(text, at);
        // Leaves no partial list behind. The offset reported is where the bad token starts, not
        // where scanning gave up: an unclosed string opened at 10 reports 10.
        if (s.result != srOk) {
            ClearTokens();
            return {false, s.result, static_cast<uint32_t>(at)};
        }
        // Relies on tkComment and tkWhiteSpace being numbered below tkEndOfText. The end token
        // itself is stored, so a successful run leaves at least one token.
        if (s.kind >= tkEndOfText) {
            TIFToken token;
            token.position = static_cast<uint32_t>(at);
            token.kind = s.kind;
            if (s.kind == tkIdentifier) {
                // Folding case before the lookup and the hash makes names case-insensitive. A
                // keyword keeps no text, since its kind says it all.
                token.text = UpperCaseAscii(text.substr(at, s.length));
                token.kind = KeywordKind(token.text);
                if (token.kind != tkIdentifier)
                    token.text.clear();
                else
                    token.hash = NameHash(token.text);
            } else if (s.kind >= tkInteger && s.kind <= tkHex) {
                // Literals keep their source form, so a string still has its quotes and a
                // character code its #.
                token.text = std::string(text.substr(at, s.length));
                if (s.kind == tkReal)
                    token.number = StrToRealOrMinusOne(token.text);
                else if (s.kind == tkInteger || s.kind == tkHex)
                    token.number = StrToIntOrMinusOne(token.text);
            }
            m_tokens.push_back(std::move(token));
        }
        if (s.kind == tkEndOfText) break;
        at += s.length;
    }
    m_cursor = 0;
    return {};
}

const std::string TIfPascalParser::kNoText;

// Positions rise strictly along the list, so a binary search finds the same token as a scan
// from the start would.
void TIfPascalParser::SeekToPosition(uint32_t offset) {
    // Finds the first token beyond the offset and steps back one. With tokens at 0, 4 and 9,
    // offset 6 finds index 2 and so selects token 1. An offset before the first token gives -1.
    auto it = std::upper_bound(m_tokens.begin(), m_tokens.end(), offset,
                               [](uint32_t pos, const TIFToken& t) { return pos < t.position; });
    m_cursor = it == m_tokens.begin() ? -1 : static_cast<int32_t>(it - m_tokens.begin() - 1);
}

// The hint is used only if its token starts exactly at the offset, so one left from an earlier
// text costs a search but cannot select a wrong position.
void TIfPascalParser::SeekToPosition(uint32_t offset, int32_t& hint) {
    if (hint >= 0 && hint < Count() && m_tokens[static_cast<size_t>(hint)].position == offset) {
        m_cursor = hint;
        return;
    }
    SeekToPosition(offset);
    hint = m_cursor;
}

void TIfPascalParser::ClearTokens() {
    m_tokens.clear();
    m_tokens.shrink_to_fit();
    m_cursor = -1;
}

// ---------------------------------------------------------------------------------------------
// TIfList

namespace {
constexpr uint32_t kInitialCapacity = 16;
constexpr uint32_t kGrowStep = 32;
constexpr uint32_t kCompactAfter = 128;
constexpr uint32_t kMinCompactCapacity = 64;

// Gives the next multiple of the step: 33 with step 32 gives 64, and 0 stays 0.
uint32_t RoundUp(uint32_t n, uint32_t step) {
    return (n + step - 1) / step * step;
}
} // namespace

TIfList::TIfList() {
    Reallocate(kInitialCapacity);
}

// The capacity must be at least m_count, as that many pointers are copied. The new block is
// allocated before the old one is let go, so a failed allocation leaves the list as it was.
void TIfList::Reallocate(uint32_t capacity) {
    auto storage = std::make_unique<void*[]>(capacity);
    std::copy_n(m_storage.get(), m_count, storage.get());
    m_storage = std::move(storage);
    m_capacity = capacity;
}

void TIfList::Add(void* item) {
    if (m_count == m_capacity) Reallocate(m_capacity + kGrowStep);
    m_storage[m_count++] = item;
    Changed();
}

void TIfList::AddMany(void* const* items, uint32_t n) {
    // Adding the rounded n to the whole old capacity leaves enough room however full the list is:
    // 10 items in 16 slots plus 40 more gives 16 + 64 = 80.
    if (m_count + n > m_capacity) Reallocate(m_capacity + RoundUp(n, kGrowStep));
    std::copy_n(items, n, m_storage.get() + m_count);
    m_count += n;
    Changed();
}

// Closes the gap, so order is kept and later items move down one index. The item itself is not
// freed, and an index out of range is ignored.
void TIfList::Delete(uint32_t index) {
    if (index >= m_count) return;
    std::copy(m_storage.get() + index + 1, m_storage.get() + m_count, m_storage.get() + index);
    --m_count;
    Changed();
}

// Takes out the first occurrence only; duplicates further on stay.
void TIfList::Remove(void* item) {
    for (uint32_t i = 0; i < m_count; ++i) {
        if (m_storage[i] == item) {
            Delete(i);
            return;
        }
    }
}

void TIfList::Set(uint32_t index, void* item) {
    if (index < m_count) m_storage[index] = item;
}

void TIfList::Clear() {
    m_count = 0;
    Compact();
}

void TIfList::Changed() {
    // The 129th change since the last compaction triggers the next. AddMany counts as one change
    // however many items it brings, and Set counts as none.
    if (++m_changes > kCompactAfter) Compact();
}

void TIfList::Compact() {
    m_changes = 0;
    // Fits the storage to the count in steps of 32, but not below 64 slots: 129 items give 160,
    // and an empty list gives 64. This can also enlarge a list still at its initial 16.
    Reallocate(std::max(RoundUp(m_count, kGrowStep), kMinCompactCapacity));
}

// ---------------------------------------------------------------------------------------------
// TIfStringList

const std::string& TIfStringList::Get(uint32_t index) const {
    // Static, so that the reference returned for an index out of range stays valid after the call.
    static const std::string empty;
    return index < m_items.size() ? m_items[index] : empty;
}

void TIfStringList::Set(uint32_t index, std::string text) {
    if (index < m_items.size()) m_items[index] = std::move(text);
}

void TIfStringList::Delete(uint32_t index) {
    if (index < m_items.size()) m_items.erase(m_items.begin() + index);
}

// ---------------------------------------------------------------------------------------------
// NameIndex

void NameIndex::Clear() {
    // With no slots left, Find returns -1 at once and the next Add allocates afresh.
    m_slots.clear();
    m_used = 0;
    m_next.clear();
}

NameIndex::Slot& NameIndex::SlotFor(uint32_t hash) {
    // The mask works as a modulo only because the size is a power of two: hash 35 in 16 slots
    // starts at 3. The table must not be empty, and at least one slot must be free or the probe
    // for a new hash would not end.
    const size_t mask = m_slots.size() - 1;
    size_t s = hash & mask;
    while (m_slots[s].first != kNone && m_slots[s].hash != hash)
        s = (s + 1) & mask;
    return m_slots[s];
}

void NameIndex::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    // The starting slot depends on the table size, so each used slot is placed anew: hash 19
    // starts at 3 of 16 but at 19 of 32. The chains need no change, as they link entry indexes and
    // not slots.
    for (const Slot& slot : old)
        if (slot.first != kNone) SlotFor(slot.hash) = slot;
}

void NameIndex::Add(uint32_t hash, uint32_t index) {
    // Keeps the table at most half full, counting distinct hashes: 16 slots take 8, and the next
    // Add doubles them. It must run before SlotFor, whose reference growing would invalidate.
    if ((m_used + 1) * 2 > m_slots.size()) Grow();
    if (m_next.size() <= index) m_next.resize(index + 1, kNone);
    // Marks the entry as the end of its chain. Add each index once between clears, because adding
    // it again would cut off the entries linked after it.
    m_next[index] = kNone;
    Slot& slot = SlotFor(hash);
    if (slot.first == kNone) {
        slot = {hash, index, index};
        ++m_used;
    } else {
        // Appends at the tail, which lets the earliest entry win: adding 2 and then 5 under one
        // hash links 2 to 5, and Find tries 2 first.
        m_next[slot.last] = index;
        slot.last = index;
    }
}

} // namespace corvane::script
