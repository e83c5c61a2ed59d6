/*
 * Implements the script's text, character and simple number routines and registers them with the
 * ordinal and floating-point groups. A call reaches a routine through kRoutines; the routine reads
 * its arguments by index, then writes the result or changes a STRING variable in place, and
 * returns an engine code. Script positions count from 1, so each routine checks or clamps them
 * before subtracting 1 for the C++ index.
 */
#include "script/lib/StandardRoutines.h"

#include "script/lib/NumberConversions.h"
#include "script/lib/RoutineSupport.h"
#include "script/lib/ScriptLibraries.h"
#include "script/lib/StandardRoutineParts.h"

#include <algorithm>
#include <cmath>

namespace corvane::script {

namespace {

using lib::Arg;
using lib::TextArg;

// Up to `count` characters from position `from` (counted from 1).
std::string_view CopyText(std::string_view s, int64_t from, int64_t count) {
    // A start before the text moves to 1 without shortening the count: "hello" from -1 for 3 gives
    // "hel". A count past the end is cut by substr. The result is a view into `s`, so the caller
    // must keep that text alive.
    from = std::max<int64_t>(from, 1);
    if (count <= 0 || from > static_cast<int64_t>(s.size())) return {};
    return s.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count));
}

// Only the first character is repeated: "ab" with 3 gives "aaa". Callers check the upper limit of
// `count` beforehand.
std::string RepeatFirst(const std::string& s, int64_t count) {
    if (s.empty() || count <= 0) return {};
    return std::string(static_cast<size_t>(count), s[0]);
}

// Maps the 26 letters starting at `from` to those starting at `to`. Other bytes, accented letters
// included, stay as they are, whatever the locale.
void MapLetters(std::string& s, char from, char to) {
    for (char& c : s)
        if (c >= from && c <= static_cast<char>(from + 25)) c = static_cast<char>(c - from + to);
}

uint16_t StrGet(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    // Backs the view when the argument is a single character, so it has to live as long as `s`.
    char one;
    const std::string_view s = lib::TextArgView(args, 0, one);
    const int64_t i = ReadInteger(Arg(args, 1));
    if (i < 1 || i > static_cast<int64_t>(s.size())) return EOutOfRange;
    lib::WriteChar(result, s[static_cast<size_t>(i - 1)]);
    return ENoError;
}

uint16_t StrSet(TIfPasScript&, TIfVariant*, TIFNamedVariableList& args) {
    const std::string c = TextArg(args, 0);
    const int64_t i = ReadInteger(Arg(args, 1));
    std::string* s = lib::VarText(args, 2);
    if (!s) return ETypeMismatch;
    // The replacement must be exactly one character, and the position must already exist: StrSet
    // overwrites but does not lengthen the text.
    if (c.size() != 1 || i < 1 || i > static_cast<int64_t>(s->size())) return EOutOfRange;
    (*s)[static_cast<size_t>(i - 1)] = c[0];
    return ENoError;
}

uint16_t Chr(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    // The cast keeps the low eight bits of the number.
    lib::WriteChar(result, static_cast<char>(ReadInteger(Arg(args, 0))));
    return ENoError;
}

uint16_t StrToInt(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const std::optional<int32_t> value = lib::ParseScriptInteger(TextArg(args, 0));
    // The second argument is the fallback for a text that does not parse as a whole. "12x" and
    // even "12 " take it, since blanks are skipped only at the front.
    WriteInteger(result, value ? *value : ReadInteger(Arg(args, 1)));
    return ENoError;
}

uint16_t IntToStr(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    WriteText(result, std::to_string(ReadInteger(Arg(args, 0))));
    return ENoError;
}

uint16_t Uppercase(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    std::string s = TextArg(args, 0);
    MapLetters(s, 'a', 'A');
    WriteText(result, s);
    return ENoError;
}

uint16_t Copy(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    char one;
    const std::string_view s = lib::TextArgView(args, 0, one);
    WriteText(result, CopyText(s, ReadInteger(Arg(args, 1)), ReadInteger(Arg(args, 2))));
    return ENoError;
}

uint16_t Delete(TIfPasScript&, TIfVariant*, TIFNamedVariableList& args) {
    std::string* s = lib::VarText(args, 0);
    if (!s) return ETypeMismatch;
    const int64_t at = ReadInteger(Arg(args, 1));
    const int64_t count = ReadInteger(Arg(args, 2));
    // Unlike StrGet and StrSet, a position outside the text is no error here; the text just stays
    // unchanged. A count beyond the end removes everything from the position on, because erase
    // cuts it.
    if (at < 1 || at > static_cast<int64_t>(s->size()) || count <= 0) return ENoError;
    s->erase(static_cast<size_t>(at - 1), static_cast<size_t>(count));
    return ENoError;
}

uint16_t Insert(TIfPasScript&, TIfVariant*, TIFNamedVariableList& args) {
    // This is a copy, so a variable can be inserted into itself.
    const std::string part = TextArg(args, 0);
    std::string* s = lib::VarText(args, 1);
    if (!s) return ETypeMismatch;
    // Positions outside the text go to the nearest end. For "abc" the range is 1 to 4: position 9
    // becomes 4 and appends, 0 becomes 1 and puts the part in front.
    const int64_t at = std::clamp<int64_t>(ReadInteger(Arg(args, 2)), 1, static_cast<int64_t>(s->size()) + 1);
    s->insert(static_cast<size_t>(at - 1), part);
    return ENoError;
}

uint16_t Pos(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    // Each view needs a buffer of its own; with a shared one, a second character argument would
    // overwrite the first.
    char one, other;
    const std::string_view part = lib::TextArgView(args, 0, one);
    // An empty part is answered before the search, because find would locate it at index 0 and the
    // script would see 1 instead of 0.
    const size_t at = part.empty() ? std::string::npos : lib::TextArgView(args, 1, other).find(part);
    WriteInteger(result, at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1);
    return ENoError;
}

uint16_t Length(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    char one;
    WriteInteger(result, static_cast<int64_t>(lib::TextArgView(args, 0, one).size()));
    return ENoError;
}

uint16_t LowerCase(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    std::string s = TextArg(args, 0);
    MapLetters(s, 'A', 'a');
    WriteText(result, s);
    return ENoError;
}

uint16_t Trim(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const std::string s = TextArg(args, 0);
    // Only blanks are trimmed, not tabs or line ends. A text of blanks alone has no first
    // character and gives an empty text; for "  ab " first is 2, the last index is 3, and the
    // length is 2.
    const size_t first = s.find_first_not_of(' ');
    WriteText(result, first == std::string::npos ? std::string()
                                                 : s.substr(first, s.find_last_not_of(' ') - first + 1));
    return ENoError;
}

uint16_t Int(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    // IntOf adds a half before cutting, so 2.7 gives 3 and -2.7 gives -2. A value outside 32 bits
    // throws.
    WriteInteger(result, lib::IntOf(ReadReal(Arg(args, 0))));
    return ENoError;
}

uint16_t FloatToStr(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    WriteText(result, lib::FloatText(ReadReal(Arg(args, 0))));
    return ENoError;
}

uint16_t Replicate(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const int64_t count = ReadInteger(Arg(args, 1));
    // The limit is tested before the text is built, so an oversized count costs no memory.
    if (count > kScriptTextLimit) return EOutOfMemory;
    WriteText(result, RepeatFirst(TextArg(args, 0), count));
    return ENoError;
}

uint16_t Version(TIfPasScript&, TIfVariant* result, TIFNamedVariableList&) {
    WriteText(result, "2.81");
    return ENoError;
}

uint16_t Left(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    char one;
    WriteText(result, CopyText(lib::TextArgView(args, 0, one), 1, ReadInteger(Arg(args, 1))));
    return ENoError;
}

// Characters added at the end are blanks.
uint16_t SetLength(TIfPasScript&, TIfVariant*, TIFNamedVariableList& args) {
    std::string* s = lib::VarText(args, 0);
    if (!s) return ETypeMismatch;
    const int64_t length = ReadInteger(Arg(args, 1));
    if (length > kScriptTextLimit) return EOutOfMemory;
    // A negative length empties the text.
    s->resize(static_cast<size_t>(std::max<int64_t>(length, 0)), ' ');
    return ENoError;
}

uint16_t Abs(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    WriteReal(result, std::fabs(ReadReal(Arg(args, 0))));
    return ENoError;
}

// The engine gets each declaration as text, and its parameter order sets the indexes the routine
// reads, so a changed declaration needs a matching change in the code. Replicate serves two script
// names.
constexpr lib::TRoutineEntry kRoutines[] = {
    {"function StrGet(var s: string; I: Longint): char", StrGet},
    {"procedure StrSet(c: char; i: Longint; var s: string): char", StrSet},
    {"function Chr(b: Byte): Char", Chr},
    {"function StrToInt(s: string; I: Longint): Integer", StrToInt},
    {"function IntToStr(i: Longint): string", IntToStr},
    {"function Uppercase(s: string): string", Uppercase},
    {"function Copy(s: string; i1, i2: Longint): string", Copy},
    {"procedure Delete(var s: string; i1,i2: Longint)", Delete},
    {"procedure Insert(s1: string; var s: string; i1: Longint)", Insert},
    {"function Pos(s1, s2: string): Longint", Pos},
    {"function Length(s: string): Longint", Length},
    {"function LowerCase(s: string): string", LowerCase},
    {"function Trim(s: string): string", Trim},
    {"function Int(s: Extended): Longint", Int},
    {"function FloatToStr(s: Extended): string", FloatToStr},
    {"function replicate(s: string; i: Longint): string", Replicate},
    {"function Version: string", Version},
    {"function Left(s: string; i: Longint): string", Left},
    {"function StringOfChar(s: string; i: Integer): string", Replicate},
    {"procedure SetLength(var S: String; L: Longint);", SetLength},
    {"function abs(s: extended): extended;", Abs},
};

} // namespace

void RegisterStandardRoutines(TIfPasScript& engine, bool noFloatingPoint) {
    lib::RegisterRoutines(engine, kRoutines);
    lib::RegisterOrdinalRoutines(engine);
    // The host can leave out this group only; Int, FloatToStr and abs are in kRoutines and are
    // registered either way.
    if (!noFloatingPoint) lib::RegisterFloatRoutines(engine);
}

} // namespace corvane::script
