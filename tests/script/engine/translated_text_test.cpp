// Procedures and main block loops on texts and characters run from the translated tree: what
// they print, the error they end with and where, and where the statement handler is called
// are what the token walker gives.
#include "HostFixture.h"
#include "script/engine/ifspas.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace corvane::script {
namespace {

// One script and the way its run must end. The procedure name is in upper case, as in TWICE for
// what the script writes as Twice. A null name drops only the check that a procedure was
// translated; the two runs are still compared.
struct Case {
    const char* name;
    const char* script;
    uint16_t code;          // the run's error
    const char* translated; // a procedure that must run translated, or none
};

// Each script prints something before it ends or fails, as the test refuses empty output. In
// ValueVarAndConstParameters, Twice adds an x to g and then doubles g, so the lengths go 2, 6, 14.
// At 14 the text is over 12, and Tag makes it xxx!6 from its first three characters and the count
// 6. The fourth round leaves xxx!6xxxx!6x and the count 8. The second Add gets b both as its
// variable and as the text to join, so the join must read both before it stores.
const Case kCases[] = {
    {"JoinsAndComparisons",
     "var t: string; c: char;\n"
     "procedure P;\n"
     "var a: string; x: char;\n"
     "begin\n"
     "  x := 'q'; a := x + 'r' + x;\n"
     "  if a = 'qrq' then writeln('equal');\n"
     "  if (x < 'r') and (a > 'qr') and not (a <> a) then writeln('ordered');\n"
     "  if x + x = 'qq' then writeln('two characters');\n"
     "  if x = 'q' then writeln('one character text');\n"
     "  a := a + a + ''; writeln(a);\n"
     "  c := x; t := c; writeln(t + c + Str(Length(t + a)));\n"
     "end;\n"
     "begin P; end.",
     ENoError, "P"},
    {"CharacterAgainstLongerTextFails",
     "procedure P; var x: char; begin x := 'a'; writeln('before'); if x < 'ab' then writeln('no'); end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
    {"LongerTextIntoCharacterFails",
     "procedure P; var x: char; s: string; begin s := 'ab'; writeln(s); x := s; writeln('not here'); end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
    {"TextIntoCharacterParameterFails",
     "procedure Q(x: char); begin writeln(x); end;\n"
     "procedure P; var s: string; begin s := 'a'; Q(s); s := s + 'b'; Q(s); end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
    {"ValueVarAndConstParameters",
     "var g: string; n, i: integer;\n"
     "function Tag(k: integer; s: string): string; begin s := s + '!'; Result := s + Str(k); end;\n"
     "procedure Add(var buf: string; const w: string; var count: integer);\n"
     "begin\n"
     "  buf := buf + w; count := count + 1;\n"
     "  if Length(buf) > 12 then buf := Tag(count, Copy3(buf));\n"
     "end;\n"
     "procedure Twice(var b: string; var c: integer);\n"
     "var x: string; begin x := 'x'; Add(b, x, c); Add(b, b, c); end;\n"
     "begin for i := 1 to 4 do Twice(g, n); writeln(g); writeln(Str(n)); end.",
     ENoError, "TWICE"},
    {"ParameterThatIsTheGlobalItJoins",
     "var g: string;\n"
     "procedure P(var b: string); begin b := b + g + g; end;\n"
     "begin g := 'ab'; P(g); writeln(g); end.",
     ENoError, "P"},
    {"TextReadBeforeACallThatChangesIt",
     "var g: string;\n"
     "function Change: string; begin g := 'zz'; Result := 'c'; end;\n"
     "procedure P; var s: string; begin g := 'ab'; g := g + Change; s := 'de'; s := s + Grow(s, 1);\n"
     "  writeln(g + ' ' + s); end;\n"
     "begin P; end.",
     ENoError, "P"},
    {"HostRoutineChangesALocalThroughVar",
     "procedure P; var s: string; begin s := 'ab'; Grow(s, 2); Grow(s, 1); writeln(s); end;\n"
     "begin P; end.",
     ENoError, "P"},
    {"ResultsPassedByReference",
     "function Stars(n: integer): string; begin Result := '<'; Grow(Result, n); end;\n"
     "function Count(s: string): integer; begin Result := 0; Result := Result + Length(Grow(s, 2)); end;\n"
     "function Twice(n: integer): integer; begin Result := n; Bump(Result); end;\n"
     "procedure P; begin writeln(Stars(3) + Str(Count('ab')) + Str(Twice(20))); end;\n"
     "begin P; end.",
     ENoError, "STARS"},
    {"HostRoutineResultsStartEmpty",
     "procedure P; var i: integer; begin for i := 1 downto -1 do writeln(Str(Maybe(i)) + '|' + Str(i)); "
     "end;\n"
     "begin P; end.",
     ENoError, "P"},
    {"HostRoutineErrorInAnOperand",
     "var s: string; i: integer; c: char;\n"
     "begin s := 'abc'; for i := 1 to 5 do begin c := CharAt(s, i); writeln(c); end; end.",
     EOutOfRange, nullptr},
    {"ParameterPassedOnToARoutineTheWalkerRuns",
     "var g: integer; t: string;\n"
     "procedure W(var x: integer; var s: string);\n"
     "begin try x := 5; s := 'new'; writeln(Str(g) + t); except end; end;\n"
     "procedure Pass(var y: integer; var u: string); var k: integer; m: string;\n"
     "begin W(y, u); W(k, m); writeln(Str(k) + m + u); end;\n"
     "begin Pass(g, t); end.",
     ENoError, "PASS"},
    {"EnumerationAmongLocals",
     "function F(s: string): string; var i: (e); begin Result := s; end;\n"
     "begin writeln('start'); writeln(F('x')); writeln(F('y')); end.",
     EDuplicateIdentifier, nullptr},
    {"ConstantPassedForVarIsRefused",
     "const K = 'abc';\n"
     "procedure P; begin writeln('in'); Grow(K, 1); end;\n"
     "begin P; end.",
     EVariableExpected, "P"},
};

// Gives the scripts their host routines. Grow, Bump and CharAt take a variable and reach it
// through FollowReference; the other four read a value parameter and carry the NoScript flag.
class TranslatedTexts : public Host, public testing::WithParamInterface<Case> {
protected:
    TranslatedTexts() {
        registerMore = [](TIfPasScript& e) {
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                     WriteText(result, std::to_string(ReadInteger(args.Value(0))));
                     return uint16_t{0};
                 },
                 "function Str(i: integer): string")
                ->flags |= TProcedure::NoScript;
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                     char one;
                     WriteInteger(result, static_cast<int64_t>(TextView(args.Value(0), one).size()));
                     return uint16_t{0};
                 },
                 "function Length(s: string): integer")
                ->flags |= TProcedure::NoScript;
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                     char one;
                     // A text shorter than three characters comes back whole, since substr clips
                     // the length at the end.
                     WriteText(result, TextView(args.Value(0), one).substr(0, 3));
                     return uint16_t{0};
                 },
                 "function Copy3(s: string): string")
                ->flags |= TProcedure::NoScript;
            // Gives 7 for a positive number, and leaves its result alone otherwise.
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                     // The script calls this with 1, 0 and -1, and only the first call writes. A
                     // result slot reused without clearing would show 7 again on the later lines.
                     if (ReadInteger(args.Value(0)) > 0) WriteInteger(result, 7);
                     return uint16_t{0};
                 },
                 "function Maybe(n: integer): integer")
                ->flags |= TProcedure::NoScript;
            // Appends n stars to a variable and gives what it appended.
            e.RegisterHostRoutine(
                [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                    // n must not be negative, as the cast would turn it into an enormous length.
                    // The scripts pass 1 to 3.
                    const std::string stars(static_cast<size_t>(ReadInteger(args.Value(1))), '*');
                    FollowReference(args.Value(0))->text += stars;
                    // Without a result slot the variable still grows; only the report of what was
                    // added is dropped.
                    if (result) WriteText(result, stars);
                    return uint16_t{0};
                },
                "function Grow(var s: string; n: integer): string");
            e.RegisterHostRoutine(
                [](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                    TIfVariant* n = FollowReference(args.Value(0));
                    // Doubling and adding one shows how often the routine ran: Twice(20) gives 41
                    // after one call, and a second would make it 83.
                    n->v.i = n->v.i * 2 + 1;
                    return uint16_t{0};
                },
                "procedure Bump(var n: integer)");
            e.RegisterHostRoutine(
                [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                    const std::string& s = FollowReference(args.Value(0))->text;
                    const int64_t i = ReadInteger(args.Value(1));
                    // Positions count from 1. For 'abc' the script prints three characters and
                    // fails at i = 4, before its loop reaches 5.
                    if (i < 1 || i > static_cast<int64_t>(s.size())) return uint16_t{EOutOfRange};
                    // Going through an unsigned byte keeps characters above 127 positive.
                    result->v.i = static_cast<uint8_t>(s[static_cast<size_t>(i - 1)]);
                    return uint16_t{0};
                },
                "function CharAt(var s: string; i: integer): char");
        };
    }

    // What one run leaves behind, copied out so that the next run on the same engine can't
    // overwrite it before the two are compared.
    struct Seen {
        std::vector<std::string> lines;
        std::vector<int32_t> positions;
        uint16_t code = 0;
        int32_t at = -1;
    };

    // Runs the script one way and collects all that the two ways must agree on. It sets everything
    // that differs or accumulates between runs first, so calls may follow each other on one
    // engine.
    Seen RunWay(const std::string& script, bool translate) {
        Seen seen;
        lines.clear();
        engine.TranslateProcedures = translate;
        // The handler refers to this call's local and stays installed after the return, so a later
        // run must go through RunWay, which replaces it first.
        engine.StatementHandler = [&seen](void*, TIfPasScript&, int32_t position) -> uint16_t {
            seen.positions.push_back(position);
            return 0;
        };
        seen.code = Run(script);
        // Read before anything else runs, as the position belongs to the engine and not to the
        // returned code.
        seen.at = engine.CurrentErrorPosition();
        seen.lines = lines;
        return seen;
    }
};

TEST_P(TranslatedTexts, RunAsTheWalkerDoes) {
    const Case& c = GetParam();
    const Seen walked = RunWay(c.script, false);
    // The translated run comes last, so the procedure looked up below is the one this run left in
    // the engine.
    const Seen translated = RunWay(c.script, true);
    if (c.translated) {
        const TProcedure* proc = engine.FindProcedure(c.translated);
        ASSERT_NE(proc, nullptr);
        // Without this check a procedure that fell back to its tokens would pass, since both runs
        // would then be the same walk.
        EXPECT_GE(proc->translation, 0) << "runs from its tokens";
    }
    // Only the walker's error is held against the table; the translated run is held against the
    // walker. A change that breaks both ways alike therefore shows up here alone, and only if it
    // alters the error code.
    EXPECT_EQ(walked.code, c.code);
    EXPECT_FALSE(walked.lines.empty());
    EXPECT_EQ(translated.code, walked.code);
    EXPECT_EQ(translated.at, walked.at);
    EXPECT_EQ(translated.lines, walked.lines);
    // Compares the order and number of handler calls as well as the places, so a statement
    // reported twice or skipped fails.
    EXPECT_EQ(translated.positions, walked.positions);
}

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Texts, TranslatedTexts, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

// A text that doubles until memory runs out ends the run with "out of memory" at the
// statement that made it, in both ways of running. The run has a small address space of its
// own, in a child process.
TEST_F(Host, TextBeyondMemoryEndsTheRunWithOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer needs the address space this test takes away";
#else
    // The first call fails inside the try, which shows that the script can go on after running
    // out. The second has nothing around it, so its error becomes the result of the run.
    const std::string script = "var s: string;\n"
                               "procedure Grow; begin while true do s := s + s; end;\n"
                               "begin s := 'x'; try Grow; except writeln('caught'); end; Grow; end.";
    // Never returns: it lowers a limit for the whole process and then exits, so it may only be
    // called inside a death test.
    auto runAndExit = [&](bool translate) {
        // This is 256 MiB. A text that starts at one byte and doubles gets there in fewer than 28
        // joins, so the test stays quick.
        constexpr rlim_t kRoom = rlim_t{1} << 28;
        const rlimit room{kRoom, kRoom};
        setrlimit(RLIMIT_AS, &room);
        engine.TranslateProcedures = translate;
        const uint16_t code = Run(script);
        // An error position is a byte offset into the script, so searching for the statement gives
        // the expected value.
        const bool atTheStatement =
            engine.CurrentErrorPosition() == static_cast<int32_t>(script.find("s := s + s"));
        const bool caught = lines == std::vector<std::string>{"caught"};
        // A failed expectation in the child would not reach the parent, so all three conditions
        // are folded into the exit code.
        std::exit(code == EOutOfMemory && atTheStatement && caught ? 0 : 1);
    };
    // Each of the two checks gets its own child, so the limit set for one doesn't reach the other
    // or the tests that follow.
    EXPECT_EXIT(runAndExit(false), testing::ExitedWithCode(0), "") << "walked";
    EXPECT_EXIT(runAndExit(true), testing::ExitedWithCode(0), "") << "translated";
#endif
}

} // namespace
} // namespace corvane::script
