// Shared pieces of the script engine: the tokenizer with its cursor, the two small list
// containers, the name hash and the text helpers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::script {

// Token kinds, numbered as the rest of the engine expects them (comment and white space never
// reach the token list). Keywords follow in the order of kKeywordKinds in ifs_utl.cpp.
enum TIfTokenKind : uint8_t {
    tkComment = 0,
    tkWhiteSpace = 1,
    tkEndOfText = 2,
    tkIdentifier = 3,
    tkSemicolon = 4,
    tkComma = 5,
    tkPeriod = 6,
    tkColon = 7,
    tkOpenRound = 8,
    tkCloseRound = 9,
    tkOpenBlock = 10,
    tkCloseBlock = 11,
    tkAssign = 12,
    tkEqual = 13,
    tkNotEqual = 14,
    tkGreater = 15,
    tkGreaterEqual = 16,
    tkLess = 17,
    tkLessEqual = 18,
    tkPlus = 19,
    tkMinus = 20,
    tkDivide = 21,
    tkMultiply = 22,
    tkInteger = 23,
    tkReal = 24,
    tkString = 25,
    tkChar = 26,
    tkHex = 27,
    tkAddress = 28,
    tkDereference = 29,
    tkAnd = 30,
    tkArray,
    tkBegin,
    tkCase,
    tkConst,
    tkDiv,
    tkDo,
    tkDownto,
    tkElse,
    tkEnd,
    tkFor,
    tkFunction,
    tkIf,
    tkIn,
    tkMod,
    tkNot,
    tkOf,
    tkOr,
    tkProcedure,
    tkProgram,
    tkRepeat,
    tkRecord,
    tkSet,
    tkShl,
    tkShr,
    tkThen,
    tkTo,
    tkType,
    tkUntil,
    tkUses,
    tkVar,
    tkWhile,
    tkWith,
    tkXor,
    tkExit,
    tkBreak,
    tkClass,
    tkConstructor,
    tkDestructor,
    tkInherited,
    tkPrivate,
    tkPublic,
    tkPublished,
    tkProtected,
    tkProperty,
    tkVirtual,
    tkOverride,
    tkAs,
    tkIs,
    tkUnit,
    tkContinue,
    tkTry,
    tkExcept,
    tkFinally,
    tkExternal,
    tkForward = 85,
};

// Outcome of scanning a text: 0 ok, else the cause of the failure.
enum ScanResult : uint8_t {
    srOk = 0,
    srCommentError = 1,
    srStringError = 2,
    srCharError = 3,
    srSyntaxError = 4,
};

uint32_t NameHash(std::string_view name);
std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);
std::string FirstWord(std::string_view text);
std::string DropFirstWord(std::string_view text);
std::string TrimLeadingBlanks(std::string_view text);

// Number readers for token texts. Integers are 32-bit; a leading '$' reads hexadecimal, which
// is taken as a 32-bit pattern ($FFFFFFFF is -1).
bool TryStrToInt(std::string_view text, int32_t& out);
int32_t StrToIntDef(std::string_view text, int32_t fallback);
int32_t StrToIntOrMinusOne(std::string_view text);
bool TryStrToReal(std::string_view text, long double& out);
long double StrToRealOrMinusOne(std::string_view text);

struct TIFToken {
    uint32_t position = 0;
    TIfTokenKind kind = tkEndOfText;
    uint32_t hash = 0; // NameHash of the text, for identifiers
    std::string text;
    // The value of an integer, hexadecimal or real literal, read once: loops run them often.
    long double number = 0;
};

class TIfPascalParser {
public:
    struct TokenizeResult {
        bool ok = true;
        ScanResult scan = srOk;
        uint32_t errorOffset = 0;
    };

    TokenizeResult Tokenize(std::string_view text);
    void Advance() { m_cursor = (m_cursor >= 0 && m_cursor + 1 < Count()) ? m_cursor + 1 : -1; }
    TIfTokenKind TokenKind() const { return m_cursor < 0 ? tkEndOfText : m_tokens[Index()].kind; }
    const std::string& TokenText() const { return m_cursor < 0 ? kNoText : m_tokens[Index()].text; }
    uint32_t TokenHash() const { return m_cursor < 0 ? 0 : m_tokens[Index()].hash; }
    long double TokenNumber() const { return m_cursor < 0 ? 0 : m_tokens[Index()].number; }
    uint32_t TokenPosition() const {
        if (m_cursor >= 0) return m_tokens[Index()].position;
        return m_tokens.empty() ? 0 : m_tokens.back().position;
    }
    void SeekToPosition(uint32_t offset);
    // The same, trying the cursor `hint` first and leaving the cursor found in it: a call
    // seeks its procedure's body every time.
    void SeekToPosition(uint32_t offset, int32_t& hint);
    void ClearTokens();
    // Puts the cursor on the first token.
    void Rewind() { m_cursor = m_tokens.empty() ? -1 : 0; }

    int32_t Cursor() const { return m_cursor; }
    // Puts the cursor back on a token it stood on before (a loop's start), without a search.
    void SetCursor(int32_t cursor) { m_cursor = cursor; }
    int32_t Count() const { return static_cast<int32_t>(m_tokens.size()); }
    // The kind of the token after the cursor, without moving it.
    TIfTokenKind PeekKind() const {
        if (m_cursor < 0 || m_cursor + 1 >= Count()) return tkEndOfText;
        return m_tokens[Index() + 1].kind;
    }
    // Moves the cursor from its token on to the first token whose kind `stop` accepts, or to
    // the end of the text; gives the kind it stops on. Stepping over a block takes one pass.
    template <class Stop> TIfTokenKind AdvanceUntil(Stop&& stop) {
        for (; m_cursor >= 0 && m_cursor < Count(); ++m_cursor) {
            const TIfTokenKind k = m_tokens[Index()].kind;
            if (k == tkEndOfText || stop(k)) return k;
        }
        m_cursor = -1;
        return tkEndOfText;
    }

private:
    size_t Index() const { return static_cast<size_t>(m_cursor); }

    static const std::string kNoText;
    std::vector<TIFToken> m_tokens;
    int32_t m_cursor = -1;
};

// A growable list of references that it does not own.
class TIfList {
public:
    TIfList();
    virtual ~TIfList() = default;
    TIfList(const TIfList&) = delete;
    TIfList& operator=(const TIfList&) = delete;

    void Add(void* item);
    void AddMany(void* const* items, uint32_t n);
    void Delete(uint32_t index);
    void Remove(void* item);
    void* Get(uint32_t index) const { return index < m_count ? m_storage[index] : nullptr; }
    void Set(uint32_t index, void* item);
    uint32_t Count() const { return m_count; }
    uint32_t Capacity() const { return m_capacity; }
    virtual void Clear();

    template <class T> T* At(uint32_t index) const { return static_cast<T*>(Get(index)); }

private:
    void Reallocate(uint32_t capacity);
    void Changed();
    void Compact();

    uint32_t m_capacity = 0;
    uint32_t m_count = 0;
    std::unique_ptr<void*[]> m_storage;
    uint32_t m_changes = 0;
};

// A list of owned strings.
class TIfStringList {
public:
    void Add(std::string text) { m_items.push_back(std::move(text)); }
    const std::string& Get(uint32_t index) const;
    void Set(uint32_t index, std::string text);
    void Delete(uint32_t index);
    void Clear() { m_items.clear(); }
    uint32_t Count() const { return static_cast<uint32_t>(m_items.size()); }

private:
    std::vector<std::string> m_items;
};

// Maps name hashes to entry indexes of a table, keeping the insertion order of entries that
// share a hash so that the first match wins.
class NameIndex {
public:
    void Clear();
    void Add(uint32_t hash, uint32_t index);
    template <class Match> int32_t Find(uint32_t hash, Match&& match) const {
        if (m_slots.empty()) return -1;
        const size_t mask = m_slots.size() - 1;
        for (size_t s = hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = m_slots[s];
            if (slot.first == kNone) return -1;
            if (slot.hash != hash) continue;
            for (uint32_t i = slot.first; i != kNone; i = m_next[i])
                if (match(i)) return static_cast<int32_t>(i);
            return -1;
        }
    }

private:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    // Open addressing on the hash; entries that share a hash are chained in insertion order.
    struct Slot {
        uint32_t hash = 0;
        uint32_t first = kNone;
        uint32_t last = kNone;
    };
    Slot& SlotFor(uint32_t hash);
    void Grow();

    std::vector<Slot> m_slots; // a power of two in size, at most half full
    size_t m_used = 0;
    std::vector<uint32_t> m_next; // per entry: the next entry with the same hash
};

} // namespace corvane::script
