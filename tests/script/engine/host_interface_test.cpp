/*
 * Runs short scripts on a recording host and checks what the engine leaves behind: the error code,
 * its position and parameter, the lines written and the units requested. The fixture is itself the
 * host, so tests set its callbacks and read its lists as plain members, and Run gives back the
 * error code. Many tests run several scripts on one engine, which also shows that a failed run
 * does not spoil the next. Others come from the host side: they register types and routines, or
 * call script procedures with argument lists built by hand. Callbacks often refer to locals of the
 * test, so they may run only while those exist.
 */
#include "HostFixture.h"
#include "script/engine/ifspas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace corvane::script {
namespace {

// Whether the parameter appears depends on the code: 3 and 37 append it after a colon, 5 ignores
// it, and 32777 uses it as the whole message. With an empty parameter no colon is added. Numbers
// without a text of their own give "unknown error".
TEST(ErrorText, MessagesAndParameters) {
    EXPECT_EQ(ErrorText(0, ""), "no error");
    EXPECT_EQ(ErrorText(3, ""), "unknown identifier");
    EXPECT_EQ(ErrorText(3, "FOO"), "unknown identifier: FOO");
    EXPECT_EQ(ErrorText(5, "x"), "semicolon expected");
    EXPECT_EQ(ErrorText(37, "P"), "unsatisfied forward: P");
    EXPECT_EQ(ErrorText(45, ""), "string expected");
    EXPECT_EQ(ErrorText(32768, ""), "unit is not found");
    EXPECT_EQ(ErrorText(32773, ""), "unknown error");
    EXPECT_EQ(ErrorText(32777, "boom"), "boom");
    EXPECT_EQ(ErrorText(32778, ""), "out of memory");
    EXPECT_EQ(ErrorText(99, ""), "unknown error");
    EXPECT_EQ(ErrorText(46, ""), "unknown error");
}

TEST_F(Host, TokenizeFailureIsReportedAtTheFailingToken) {
    EXPECT_EQ(Run("program Old; begin end."), ENoError);
    EXPECT_EQ(Run("begin { never closed\nend."), ECommentError);
    // Positions are offsets from 0 into the script. "begin " takes 0 to 5, so the brace that opens
    // the comment is at 6, and the error points there and not to the end of the text.
    EXPECT_EQ(engine.CurrentErrorPosition(), 6);
    // The run before was named Old. A script without a program line must go back to MAIN and not
    // keep that name.
    EXPECT_EQ(engine.CurrentErrorModule(), "MAIN");
    EXPECT_EQ(Run("begin writeln('x\n'); end."), EStringError);
    // The string breaks at the line feed, but the position is that of its opening quote: 6 for
    // "begin ", 7 for "writeln" and 1 for the parenthesis make 14.
    EXPECT_EQ(engine.CurrentErrorPosition(), 14);
}

TEST_F(Host, FirstErrorWinsUntilCleared) {
    engine.RaiseEngineErrorWithParam(EUnknownIdentifier, "A");
    // Ignored, because an error is already pending; otherwise a follow-up error would hide the
    // cause.
    engine.RaiseEngineError(ETypeMismatch);
    EXPECT_EQ(engine.CurrentErrorCode(), EUnknownIdentifier);
    EXPECT_EQ(engine.CurrentErrorParam(), "A");
    // Code 0 clears the pending error together with its position and parameter. Code that goes on
    // using the engine after an expected error has to do this first.
    engine.RaiseEngineError(0);
    EXPECT_EQ(engine.CurrentErrorCode(), ENoError);
    EXPECT_EQ(engine.CurrentErrorPosition(), -1);
    EXPECT_EQ(engine.CurrentErrorParam(), "");
}

TEST_F(Host, ScriptWithoutMainBlockRunsNothing) {
    EXPECT_EQ(Run("var x: integer; procedure P; begin writeln('p') end;"), ENoError);
    // A position of -1 means that there is no main block. Such a script is valid: its declarations
    // are accepted and nothing is executed.
    EXPECT_EQ(engine.MainBlockPosition(), -1);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Run(""), ENoError);
}

TEST_F(Host, UnitRequestsAndTheirAnswers) {
    EXPECT_EQ(Run("program P; uses Foo, Bar; begin end."), ENoError);
    // SYSTEM is requested before the units of the uses clause although the script does not name
    // it, and names arrive in upper case.
    EXPECT_EQ(units, (std::vector<std::string>{"SYSTEM", "FOO", "BAR"}));
    EXPECT_EQ(engine.ModuleName(), "P");
    EXPECT_EQ(engine.UsedUnits().Count(), 3u);
    unitAnswer = EUnitNotFound;
    EXPECT_EQ(Run("uses Foo; begin end."), EUnitNotFound);
    // The offset of Foo, directly after "uses ", so the error points to the unit name and not to
    // the keyword.
    EXPECT_EQ(engine.CurrentErrorPosition(), 5);
    engine.UnitRequestHandler = nullptr;
    // Without a handler no unit can be resolved, and the name is reported like any other unknown
    // identifier.
    EXPECT_EQ(Run("uses Foo; begin end."), EUnknownIdentifier);
    EXPECT_EQ(engine.CurrentErrorParam(), "FOO");
}

TEST_F(Host, StatementHandlerSeesPositionsAndStopsEndlessLoops) {
    std::vector<int32_t> positions;
    engine.StatementHandler = [&](void*, TIfPasScript&, int32_t position) -> uint16_t {
        positions.push_back(position);
        // Both loops are endless, so only this answer stops the script. EExitCommand ends the run
        // without an error, which is why ENoError is expected below.
        return positions.size() >= 50 ? EExitCommand : 0;
    };
    const std::string script = "procedure Spin; begin while true do writeln('x'); end;\n"
                               "begin while true do Spin; end.";
    EXPECT_EQ(Run(script), ENoError);
    EXPECT_GE(positions.size(), 50u);
    // "while true do " is 14 characters long, so the first reported position is that of the
    // statement Spin inside the loop and not of the loop itself. The search text includes Spin
    // because the procedure's body also contains "while true do".
    EXPECT_EQ(positions.front(), static_cast<int32_t>(script.find("while true do Spin")) + 14);
    // Any other answer is an error at the statement that asked.
    engine.StatementHandler = [](void*, TIfPasScript&, int32_t) -> uint16_t { return ECustomError; };
    EXPECT_EQ(Run("begin writeln('a'); end."), ECustomError);
    EXPECT_EQ(engine.CurrentErrorPosition(), 6);
}

// Procedures on integers and booleans run from a translated tree: the statement handler, the
// error and the host's calls see what they see when every procedure runs from its tokens.
TEST_F(Host, TranslatedProceduresAnswerAsTheWalkerDoes) {
    // The parameter n starts at 1 and can only grow, so the loop ends only when the statement
    // handler stops it. The nested if with an empty else branch adds further statements whose
    // positions both ways of running have to report alike.
    const std::string script = "var g: integer;\n"
                               "function Spin(n: integer): integer;\n"
                               "begin\n"
                               "  while n > 0 do begin\n"
                               "    g := g + 1;\n"
                               "    if g mod 7 = 0 then n := n + 1 else begin end\n"
                               "  end;\n"
                               "  Result := n;\n"
                               "end;\n"
                               "begin Spin(1); end.";
    struct Seen {
        std::vector<int32_t> positions;
        uint16_t code = 0;
        int32_t at = -1;
    };
    auto run = [&](bool translate) {
        Seen seen;
        engine.TranslateProcedures = translate;
        // The handler refers to the seen of this call and is valid only until run returns. The
        // second call replaces it with its own before the engine runs again.
        engine.StatementHandler = [&seen](void*, TIfPasScript&, int32_t position) -> uint16_t {
            seen.positions.push_back(position);
            // Stopping with an error and not with EExitCommand leaves a code and a position that
            // the two runs can be compared by.
            return seen.positions.size() >= 200 ? ECustomError : 0;
        };
        seen.code = Run(script);
        seen.at = engine.CurrentErrorPosition();
        return seen;
    };
    const Seen walked = run(false);
    const Seen translated = run(true);
    EXPECT_EQ(translated.code, ECustomError);
    EXPECT_EQ(translated.at, walked.at);
    EXPECT_EQ(translated.positions, walked.positions);
    // Equal positions alone would also come from two runs that stopped early in the same wrong
    // place. These bounds make sure that the stop happened inside the loop.
    EXPECT_GT(translated.at, static_cast<int32_t>(script.find("while")));
    EXPECT_LT(translated.at, static_cast<int32_t>(script.find("Result :=")));
}

TEST_F(Host, TranslatedProceduresFollowNewDeclarations) {
    ASSERT_EQ(Run("function Base: integer; begin Result := 1; end;\n"
                  "function Next(n: integer): integer; begin Result := Base + n; end;\n"
                  "begin end."),
              ENoError);
    TProcedure* next = engine.FindProcedure("NEXT");
    ASSERT_NE(next, nullptr);
    auto call = [&](int64_t n) {
        // Built anew for each call, because InvokeProcedure renames and converts the arguments in
        // the list it is given.
        TIFNamedVariableList args;
        auto value = NewValue(engine.Types().LongIntType());
        WriteInteger(value.get(), n);
        args.Add(std::move(value), "N");
        TIfVariantPtr result = engine.InvokeProcedure(*next, args);
        return result ? ReadInteger(result.get()) : -1;
    };
    EXPECT_EQ(call(1), 2);
    // The smallest 32-bit value, written as a difference because 2147483648 does not fit an int
    // literal. Adding the 1 from Base gives -2147483647.
    EXPECT_EQ(call(-2147483647 - 1), -2147483647);
    // A global declared since then comes before the procedure of the same name.
    TIfVariant* base = engine.RegisterGlobal("Base", "integer", false);
    ASSERT_NE(base, nullptr);
    WriteInteger(base, 40);
    // 40 + 2. If Next still used the function Base that it found in its first calls, the result
    // would be 3.
    EXPECT_EQ(call(2), 42);
}

TEST_F(Host, HostRoutineErrorsAndTry) {
    uint16_t answer = 0;
    registerMore = [&](TIfPasScript& e) {
        // The routine reads answer by reference on every call, so the test can change the outcome
        // between runs without registering it again.
        e.RegisterHostRoutine(
            [&](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList&) { return answer; },
            "procedure Fail");
    };
    answer = EOutOfRange;
    // EOutOfRange counts as a runtime error that a script may catch, so the except branch runs and
    // no error is left.
    EXPECT_EQ(Run("begin try Fail; except writeln('caught'); end; end."), ENoError);
    EXPECT_EQ(lines, std::vector<std::string>{"caught"});
    answer = ETypeMismatch;
    // ETypeMismatch is not handed to the except branch. It passes through the try and ends the
    // run.
    EXPECT_EQ(Run("begin try Fail; except writeln('caught'); end; end."), ETypeMismatch);
    answer = EExitCommand;
    // From a host routine, EExitCommand leaves only the routine and not the block that called it,
    // so the next statement still runs.
    EXPECT_EQ(Run("begin Fail; writeln('after'); end."), ENoError);
    EXPECT_EQ(lines.back(), "after");
}

TEST_F(Host, RegisteredGlobalsTypesAndRoutines) {
    TIfVariant* limit = nullptr;
    registerMore = [&](TIfPasScript& e) {
        limit = e.RegisterGlobal("Limit", "Longint", true);
        // A type that is unknown or cannot even be split into tokens gives null and leaves no
        // pending error. A leftover error would make the script that is prepared next look faulty.
        EXPECT_EQ(e.RegisterGlobal("Bad", "NoSuchType", false), nullptr);
        EXPECT_EQ(e.RegisterGlobal("Bad", "'", false), nullptr);
        EXPECT_EQ(e.CurrentErrorCode(), ENoError);
        EXPECT_NE(e.RegisterNamedType("TBytes", "array of byte"), nullptr);
        EXPECT_EQ(e.RegisterNamedType("TBad", "array byte"), nullptr);
        // Each of these three declarations is refused for its own reason: a missing colon, a
        // function without a result type, and a text that declares no routine.
        EXPECT_EQ(e.RegisterHostRoutine({}, "procedure Broken(a integer)"), nullptr);
        EXPECT_EQ(e.RegisterHostRoutine({}, "function NoResult"), nullptr);
        EXPECT_EQ(e.RegisterHostRoutine({}, "var x"), nullptr);
        // A result type after a procedure is tolerated and dropped, so the routine keeps its three
        // parameters and is not a function.
        TProcedure* strSet =
            e.RegisterHostRoutine({}, "procedure StrSet(c: char; i: Longint; var s: string): char");
        ASSERT_NE(strSet, nullptr);
        EXPECT_FALSE(strSet->IsFunction());
        EXPECT_EQ(strSet->header.params.size(), 3u);
        EXPECT_EQ(strSet->header.params[2].mode, pmVar);
        // The host may write through the pointer although the script cannot assign to Limit, as
        // the last check of this test shows.
        WriteInteger(limit, 42);
    };
    EXPECT_EQ(Run("var b: TBytes; begin if Limit = 42 then writeln('42'); end."), ENoError);
    EXPECT_EQ(lines, std::vector<std::string>{"42"});
    EXPECT_EQ(engine.FindType("tbytes")->kind, TypeKind::Array);
    // Both names lead to the same type record, so types can be compared by pointer.
    EXPECT_EQ(engine.FindType("integer"), engine.FindType("LONGINT"));
    EXPECT_NE(engine.FindProcedure("strset"), nullptr);
    EXPECT_EQ(Run("begin Limit := 1; end."), EVariableExpected);
}

TEST_F(Host, InvokeProcedureChecksItsArguments) {
    ASSERT_EQ(Run("function Twice(var v: integer; n: byte): integer;\n"
                  "var t: integer;\n"
                  "begin t := n; v := v + t; Twice := t * 2; end;\n"
                  "begin end."),
              ENoError);
    TProcedure* twice = engine.FindProcedure("TWICE");
    ASSERT_NE(twice, nullptr);
    TTypeList& types = engine.Types();

    TIFNamedVariableList tooFew;
    EXPECT_EQ(engine.InvokeProcedure(*twice, tooFew), nullptr);
    EXPECT_EQ(engine.CurrentErrorCode(), EParameterError);
    // The number of arguments is wrong as a whole, so no single one is blamed and the position is
    // -1.
    EXPECT_EQ(engine.CurrentErrorPosition(), -1);
    // The first error wins, so without this reset the next check would still see the old one.
    engine.RaiseEngineError(0);

    // References made from this value point to it and do not copy it. It has to live longer than
    // the argument lists below.
    auto variable = NewValue(types.LongIntType());
    WriteInteger(variable.get(), 1);
    TIFNamedVariableList notAReference;
    notAReference.Add(NewValue(types.LongIntType()), "A");
    notAReference.Add(NewValue(types.LongIntType()), "B");
    EXPECT_EQ(engine.InvokeProcedure(*twice, notAReference), nullptr);
    // For a bad argument the position is its index in the list. Here the first is a plain value,
    // but a var parameter needs a reference.
    EXPECT_EQ(engine.CurrentErrorPosition(), 0);
    engine.RaiseEngineError(0);

    TIFNamedVariableList badValue;
    badValue.Add(MakeReference(variable.get(), types.VarType()), "A");
    badValue.Add(NewValue(types.StringType()), "B");
    EXPECT_EQ(engine.InvokeProcedure(*twice, badValue), nullptr);
    EXPECT_EQ(engine.CurrentErrorCode(), EParameterError);
    // The reference at index 0 is accepted this time, and the string at index 1 cannot be
    // converted to a byte.
    EXPECT_EQ(engine.CurrentErrorPosition(), 1);
    engine.RaiseEngineError(0);

    TIFNamedVariableList args;
    args.Add(MakeReference(variable.get(), types.VarType()), "X");
    auto n = NewValue(types.LongIntType());
    // With v = 1 and n = 44, the body sets t to 44 and v to 45 and returns 88. The new v arrives
    // in variable through the reference.
    WriteInteger(n.get(), 300); // converted to the BYTE parameter: 44
    args.Add(std::move(n), "Y");
    TIfVariantPtr result = engine.InvokeProcedure(*twice, args);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(engine.CurrentErrorCode(), ENoError);
    EXPECT_EQ(ReadInteger(result.get()), 88);
    EXPECT_EQ(ReadInteger(variable.get()), 45);
    // Arguments take the parameter names; locals and the result are gone again.
    EXPECT_EQ(args.Count(), 2u);
    EXPECT_EQ(args.Name(0), "V");
    EXPECT_EQ(args.Name(1), "N");
}

TEST_F(Host, CleanupEntriesRunLastFirst) {
    // Static, so that the handlers can reach it without a capture and still convert to plain
    // function pointers. It is cleared first because it would keep its content if the test ran
    // again in the same process.
    static std::vector<int> freed;
    freed.clear();
    auto handler = [](void*, void* object) { freed.push_back(*static_cast<int*>(object)); };
    auto other = [](void*, void*) {};
    int a = 1, b = 2, c = 3;
    engine.AddCleanupEntry(&a, handler);
    engine.AddCleanupEntry(&b, handler);
    engine.AddCleanupEntry(&c, handler);
    engine.AddCleanupEntry(&b, other);
    // Two entries exist for b with different handlers. Removal takes the later one, so the entry
    // with the recording handler stays and b is still freed once.
    engine.RemoveCleanupEntry(&b); // the last entry for b
    EXPECT_TRUE(engine.HasCleanupEntry(&b, handler));
    EXPECT_FALSE(engine.HasCleanupEntry(&b, other));
    engine.ReleaseRunState();
    // The reverse order lets an object be freed before the older ones it may depend on.
    EXPECT_EQ(freed, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(engine.HasCleanupEntry(&a, handler));
}

TEST_F(Host, ExternalDeclarationsNeedTheHandler) {
    // With no handler to bind it, an external declaration is an error even if the routine is never
    // called.
    EXPECT_EQ(Run("procedure Beep; external 'user32.dll'; begin end."), EUnknownIdentifier);
    std::string library, word, function;
    engine.ExternalDeclarationHandler = [&](void*, TIfPasScript&, const std::string& lib,
                                            const std::string& w, TProcedure&, const std::string& f) {
        library = lib;
        word = w;
        function = f;
        return true;
    };
    // The library may be given by a string constant and not just by a literal. The function name
    // keeps its case, while the calling convention reaches the handler in upper case.
    EXPECT_EQ(Run("const L = 'k.dll'; procedure Beep; external L name 'MessageBeep'; stdcall; begin end."),
              ENoError);
    EXPECT_EQ(library, "k.dll");
    EXPECT_EQ(word, "STDCALL");
    EXPECT_EQ(function, "MessageBeep");
    EXPECT_EQ(Run("procedure Beep; external 5; begin end."), EStringExpected);
}

// A host routine that throws (as a file routine of the host may) leaves the engine usable.
TEST_F(Host, ExceptionsFromHostRoutinesPassThroughCleanly) {
    registerMore = [](TIfPasScript& e) {
        e.RegisterHostRoutine(
            [](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList&) -> uint16_t {
                throw std::runtime_error("disk full");
            },
            "procedure Boom(s: string)");
    };
    // Kept low so that nesting levels left over from the exception would count against the script
    // that runs afterwards.
    engine.NestingLimit = 20;
    // Prepared and run in two steps, so that the exception is known to come from running. Deep
    // calls itself from n = 5 down to 0, so six calls with local strings and a try block are open
    // when Boom throws.
    engine.PrepareScript("var s: string;\n"
                         "procedure Deep(n: integer; var t: string);\n"
                         "var local: string;\n"
                         "begin local := t; if n = 0 then try Boom(local) finally writeln('f') end\n"
                         "else Deep(n - 1, local); end;\n"
                         "begin s := 'x'; Deep(5, s); end.");
    ASSERT_EQ(engine.CurrentErrorCode(), ENoError);
    EXPECT_THROW(engine.RunMainBlock(), std::runtime_error);
    // Nothing is left half done: the same engine prepares and runs again within its limit.
    EXPECT_EQ(
        Run("procedure R(n: integer); begin if n > 0 then R(n - 1); end; begin R(8); writeln('ok'); end."),
        ENoError);
    EXPECT_EQ(lines.back(), "ok");
}

TEST_F(Host, HostClassesAndScriptMethodsCalledByTheHost) {
    std::vector<std::string> calls;
    registerMore = [&](TIfPasScript& e) {
        TTypeRec* cls = e.RegisterHostClass(
            "TCounter",
            "class private FCount: integer; public constructor Create(start: integer); procedure Bump; "
            "function Get: integer; property Count: integer read Get; end",
            [&](TIfPasScript& owner, void*, TProcedure& proc, TIfVariant* result,
                TIFNamedVariableList& args) {
                calls.push_back(proc.name);
                TObjectInstance* self = FollowReference(args.Value(0))->v.object;
                TIfVariant* count = owner.FindObjectMember(self, self->cls, "FCOUNT", true);
                if (proc.name == "!CREATE")
                    WriteInteger(count, ReadInteger(args.Value(1)));
                else if (proc.name == "!BUMP")
                    WriteInteger(count, ReadInteger(count) + 1);
                else
                    WriteInteger(result, ReadInteger(count));
                return uint16_t{0};
            });
        ASSERT_NE(cls, nullptr);
    };
    // The script compares the count with 6: the constructor stores 5 and Bump adds 1. It then
    // stores a method of l in a variable and calls it through that, so the method pointer has to
    // carry its object along.
    ASSERT_EQ(Run("type THandler = procedure(Sender: TObject) of object;\n"
                  "  TListener = class procedure Heard(Sender: TObject); end;\n"
                  "var c: TCounter; l: TListener; h: THandler;\n"
                  "procedure TListener.Heard(Sender: TObject);\n"
                  "begin if Sender is TCounter then writeln('heard a counter'); end;\n"
                  "begin c := TCounter.Create(5); c.Bump; if c.Count = 6 then writeln('six');\n"
                  "  l := TListener.Create; h := @l.Heard; h^(c); end."),
              ENoError);
    // Reading the property Count shows up as a call of its read method Get.
    EXPECT_EQ(calls, (std::vector<std::string>{"!CREATE", "!BUMP", "!GET"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"six", "heard a counter"}));
    // The host calls a script method as an event relay would: SELF first.
    TTypeRec* listener = engine.FindType("TListener");
    TProcedure* heard = engine.FindMethod(listener, "HEARD", false, nullptr);
    ASSERT_NE(heard, nullptr);
    const int32_t c = engine.Globals().Find("C");
    TIFNamedVariableList args;
    TIfVariantPtr self = NewValue(listener);
    // NewValue gives only a value of the class type; the object that it refers to has to be
    // created and stored separately.
    self->v.object = engine.CreateObject(listener);
    args.Add(std::move(self), "SELF");
    args.Add(CloneValue(*engine.Globals().Value(static_cast<uint32_t>(c))), "SENDER");
    // Heard is a procedure and returns null even when it succeeds, so only the error code below
    // tells success from failure.
    EXPECT_EQ(engine.InvokeProcedure(*heard, args), nullptr);
    EXPECT_EQ(engine.CurrentErrorCode(), ENoError);
    EXPECT_EQ(lines.back(), "heard a counter");
    TIFNamedVariableList noSelf;
    // Other argument names are free, but the object passed to a method must be named SELF. The
    // call is refused although the number and types of the arguments are right.
    noSelf.Add(NewValue(listener), "OTHER");
    noSelf.Add(NewValue(listener), "SENDER");
    EXPECT_EQ(engine.InvokeProcedure(*heard, noSelf), nullptr);
    EXPECT_EQ(engine.CurrentErrorCode(), EParameterError);
    EXPECT_EQ(engine.CurrentErrorPosition(), -1);
}

TEST_F(Host, ReloadingFromInsideARunIsRefused) {
    registerMore = [](TIfPasScript& e) {
        e.RegisterHostRoutine(
            [](TIfPasScript& owner, void*, TProcedure&, TIfVariant*, TIFNamedVariableList&) -> uint16_t {
                // All three calls must do nothing while a script is running. If the first took
                // effect, the global s would be gone before the outer script writes it.
                owner.ReleaseRunState();
                owner.PrepareScript("begin end.");
                owner.RunMainBlock();
                return 0;
            },
            "procedure Reload");
    };
    EXPECT_EQ(Run("var s: string; begin s := 'kept'; Reload; writeln(s); end."), ENoError);
    EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST_F(Host, NestingLimitAndStackBoundEndDeepScriptsWithOutOfMemory) {
    engine.NestingLimit = 1000;
    EXPECT_EQ(Run("procedure R; begin R; end; begin R; end."), EOutOfMemory);
    // The script can catch this error. By the time the except branch runs, the nested calls are
    // unwound, so there is room to go on.
    EXPECT_EQ(Run("var i: integer; procedure R; begin R; end;\n"
                  "begin try R; except i := 1; end; if i = 1 then writeln('caught'); end."),
              ENoError);
    EXPECT_EQ(lines.back(), "caught");
    // With the default limit the engine still stops before the stack runs out.
    engine.NestingLimit = 2147483647;
    EXPECT_EQ(Run("procedure R; begin R; end; begin R; end."), EOutOfMemory);
    // Deep nesting needs no procedure calls: each parenthesis takes the expression evaluation one
    // level deeper.
    EXPECT_EQ(Run("var i: integer; begin i := " + std::string(200000, '(') + "1" + std::string(200000, ')') +
                  "; end."),
              EOutOfMemory);
    // The same in a procedure, which is translated at its first call.
    EXPECT_EQ(Run("procedure P; var i: integer; begin i := " + std::string(200000, '(') + "1" +
                  std::string(200000, ')') + "; end; begin P; end."),
              EOutOfMemory);
}

} // namespace
} // namespace corvane::script
