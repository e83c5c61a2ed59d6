// Procedures, methods and main block loops on texts, characters and objects run from the
// translated tree: what they print, the error they end with and where, and where the statement
// handler is called are what the token walker gives.
#include "HostFixture.h"
#include "RecordedRuns.h"
#include "script/engine/ifspas.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace corvane::script {
namespace {

struct Case {
    const char* name;
    const char* script;
    uint16_t code; // the run's error
    // A procedure ("P"), method ("TC.M") or the main block ("MAIN") that must run translated,
    // or none.
    const char* translated;
};

// The classes the object cases share.
constexpr const char* kShapes =
    "type\n"
    "  TShape = class\n"
    "  private\n"
    "    Hidden: integer;\n"
    "  public\n"
    "    Size: integer;\n"
    "    Name: string;\n"
    "    function Area(k: integer): integer; virtual;\n"
    "    function Twice(k: integer): integer;\n"
    "    procedure Grow(by: integer);\n"
    "    constructor Make(s: integer);\n"
    "  end;\n"
    "  TSquare = class(TShape)\n"
    "  public\n"
    "    function Area(k: integer): integer; override;\n"
    "  end;\n"
    "  TBig = class(TSquare)\n"
    "  public\n"
    "    function Area(k: integer): integer; override;\n"
    "  end;\n"
    "var a, b, c: TShape; Hidden, n: integer;\n"
    "function TShape.Area(k: integer): integer; begin Result := k; end;\n"
    "function TBig.Area(k: integer): integer; begin Result := 1000 + Size; Hidden := Hidden + 1; end;\n"
    "function TShape.Twice(k: integer): integer;\n"
    "begin Hidden := Hidden + k; Result := Area(k) + Self.Area(k) + Hidden; end;\n"
    "procedure TShape.Grow(by: integer); begin Size := Size + by; Name := Name + Str(by); end;\n"
    "constructor TShape.Make(s: integer); begin Size := s; Name := 'made'; end;\n";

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
    // Texts and characters compared where they live: locals, `var` and value parameters,
    // globals and literals; a character compared with a text that is not one long fails there.
    {"TextsComparedWhereTheyAre",
     "var t: string; c: char;\n"
     "procedure Q(var v: string; var d: char; w: string);\n"
     "var a: string; x: char;\n"
     "begin\n"
     "  a := 'm'; x := 'n';\n"
     "  if (v < a) and (a <= w) and (t <> v) and (d = x) and (x >= c) then writeln('ordered');\n"
     "  if ('m' = a) or (c > 'z') or (t = 'abc') or (w = t) then writeln('some equal');\n"
     "  if (d < 'z') and ('a' < x) then writeln('characters');\n"
     "  if x = w then writeln('not reached');\n"
     "end;\n"
     "procedure P; var k: char; begin k := 'n'; c := 'f'; t := 'abc'; Q(t, k, 'zz'); end;\n"
     "begin P; end.",
     ETypeMismatch, "Q"},
    // Operators run as soon as their operands are read where that changes nothing; where a
    // division may fail, a call after it is still made first, and an expression in parentheses
    // fails before what follows it is read.
    {"OperatorsFailInTheWalkersOrder",
     "var g: integer;\n"
     "function Count(k: integer): integer; begin g := g + 1; writeln('called ' + Str(k)); Result := k; end;\n"
     "function R(x: real): real; begin g := g + 10; Result := x; end;\n"
     "procedure P(k: integer);\n"
     "var a, b: integer; x, y: real; d: double; s: single; e: extended;\n"
     "begin\n"
     "  a := 7; b := 0; x := 1.5; y := 0.0; d := 0.1; s := 0.1; e := 0.1;\n"
     "  if (x * x + 2.0 * x) * 4 = 15.0 then writeln('reals');\n"
     "  if d * 3 - 0.3 > 0.0 then writeln('double');\n"
     "  if s * 3 - 0.3 > 0.0 then writeln('single');\n"
     "  if e / 3 * 3 - e < x / 7 * 7 - x then writeln('rounded');\n"
     "  a := a div 2 + Count(3) * 2 - -a mod 4 shl 1 xor 5; writeln(Str(a));\n"
     "  try a := a div b + Count(4); except writeln('caught ' + Str(g)); end;\n"
     "  try x := R(2.0) + x / y; except writeln('real ' + Str(g)); end;\n"
     "  try x := x / y + R(3.0); except writeln('after ' + Str(g)); end;\n"
     "  try a := (a mod b) + Count(5); except writeln('nested first ' + Str(g)); end;\n"
     "  try a := Count(6) + (k - (a + 1) div (b * 2)); except writeln('inner ' + Str(g)); end;\n"
     "  try a := Count(7) * 2 + a div b; except writeln('left call first ' + Str(g)); end;\n"
     "  if (k > 0) = (a <> 0) then writeln(Str(-a + (b - a) * 3 mod 5 shl 1 + k));\n"
     "end;\n"
     "begin P(1); end.",
     ENoError, "P"},
    // Free runs TObject's own Destroy, or a class's override (which may fail, leaving the object
    // alive); a freed object's Free fails before the call.
    {"FreeRunsTheMostDerivedDestroy",
     "type\n"
     "  TRes = class\n"
     "  public\n"
     "    Id: integer;\n"
     "    destructor Destroy; override;\n"
     "  end;\n"
     "  TPlain = class\n"
     "  public\n"
     "    Id: integer;\n"
     "  end;\n"
     "var log: integer;\n"
     "destructor TRes.Destroy;\n"
     "begin\n"
     "  log := log + Id; writeln('destroy ' + Str(Id));\n"
     "  if Id = 3 then log := log div (Id - 3);\n"
     "  inherited Destroy;\n"
     "end;\n"
     "procedure P;\n"
     "var r: TRes; q: TPlain; i: integer;\n"
     "begin\n"
     "  for i := 1 to 3 do begin\n"
     "    q := TPlain.Create; q.Id := i; q.Free;\n"
     "    r := TRes.Create; r.Id := i;\n"
     "    try r.Free; except writeln('failed in destroy ' + Str(log)); end;\n"
     "  end;\n"
     "  try q.Free; except writeln('freed twice ' + Str(log)); end;\n"
     "  r.Free;\n"
     "end;\n"
     "begin P; end.",
     EDivideByZero, "P"},
    // A function's name without arguments, in its own body, is its result: assigned, read
    // back, joined; with arguments it is a call. Passed for a `var` parameter it is refused.
    {"FunctionNameIsItsResult",
     "function Fact(n: integer): integer;\n"
     "begin if n <= 1 then Fact := 1 else Fact := n * Fact(n - 1); Fact := Fact + 0; end;\n"
     "function Name(k: integer): string;\n"
     "begin Name := 'n'; if k > 0 then Name := Name + Name(k - 1) + Str(k); end;\n"
     "begin writeln(Str(Fact(5))); writeln(Name(3)); end.",
     ENoError, "FACT"},
    {"FunctionNameIsNoVariableToPass",
     "procedure AddTen(var v: integer); begin v := v + 10; end;\n"
     "function F: integer; begin F := 1; writeln('set'); AddTen(F); writeln('added'); end;\n"
     "begin writeln(Str(F)); end.",
     EVariableExpected, nullptr},
    // A statement naming what nobody declared fails when it is reached, after its handler
    // call, whatever follows the name; stepped over, it costs nothing.
    {"UnknownNameFailsWhereReached",
     "procedure P(k: integer);\n"
     "begin\n"
     "  if k > 1 then Frobnicate[k].x := (2 else writeln('small');\n"
     "  writeln('ran ' + Str(k));\n"
     "  if k > 5 then begin Nobody(k); writeln('never'); end;\n"
     "end;\n"
     "begin P(1); writeln('again'); P(2); end.",
     EUnknownIdentifier, "P"},
    {"UnknownNameInTheMainBlock",
     "var i: integer;\n"
     "begin for i := 1 to 3 do if i = 3 then Missing else writeln(Str(i)); writeln('no'); end.",
     EUnknownIdentifier, "MAIN"},
    // The same for an operand, a condition or an argument, when nothing read before it may do
    // anything: the statement's handler is called, then it fails at the name.
    {"UnknownOperandFailsWhereReached",
     "procedure P(k: integer);\n"
     "var a: integer;\n"
     "begin\n"
     "  a := k;\n"
     "  if k > 3 then a := a * 2 + -Zork[1] else writeln(Str(a));\n"
     "  if k = 2 then writeln('a' + Vanished(a, 'x'));\n"
     "  if (k > 1) and Gone then writeln('never');\n"
     "end;\n"
     "begin P(1); P(4); end.",
     EUnknownIdentifier, "P"},
    // A call read before the name may do something or fail first: the walker runs such a
    // statement.
    {"UnknownOperandAfterACall",
     "function Twice(k: integer): integer; begin writeln('called'); Result := 2 * k; end;\n"
     "procedure P(k: integer); var a: integer; begin a := Twice(k) + Zork; end;\n"
     "begin P(1); end.",
     EUnknownIdentifier, nullptr},
    // An operator applied before the mismatched one may fail first: the walker runs it.
    {"MismatchAfterADivision",
     "procedure P(k: integer); var a: integer; begin writeln('start'); a := 4 div k + 'x'; end;\n"
     "begin P(0); end.",
     EDivideByZero, nullptr},
    // So may an argument or a parenthesized operand before an undeclared name: each is evaluated
    // whole first.
    {"UnknownAfterAFailingArgument",
     "procedure Q(x, y: integer); begin end;\n"
     "procedure P(k: integer); var a: integer;\n"
     "begin writeln('start'); if k = 1 then Q(4 div (k - 1), Zork); a := (4 div k) + Zork; end;\n"
     "begin P(1); end.",
     EDivideByZero, nullptr},
    {"UnknownAfterAFailingOperand",
     "procedure Q(x, y: integer); begin end;\n"
     "procedure P(k: integer); var a: integer;\n"
     "begin writeln('start'); if k = 1 then Q(4 div (k - 1), Zork); a := (4 div k) + Zork; end;\n"
     "begin P(0); end.",
     EDivideByZero, nullptr},
    // A global target read-only while a loop runs is refused before its value is read.
    // An index or a member after a plain variable is the walker's error (found by the fuzzer).
    {"IndexAfterAPlainVariable", "var total: integer;\nbegin writeln('start'); total [1] := 0; end.",
     ETypeMismatch, nullptr},
    {"UnknownValueForAReadOnlyGlobal",
     "var counter: integer;\n"
     "procedure Advance; begin counter := Zork + 1; end;\n"
     "begin writeln('start'); for counter := 1 to 3 do Advance; end.",
     EVariableExpected, nullptr},
    // The main block as a whole: a break outside a loop stops it where it stands (where the
    // period is missed), Exit ends the run, a continue leaves a repeat short of its until, an
    // error caught.
    {"MainBlockBreak", "begin writeln('a'); if Length('x') = 1 then break; writeln('b'); end.",
     EPeriodExpected, "MAIN"},
    {"MainBlockExit",
     "var i: integer;\n"
     "begin writeln('a'); for i := 1 to 3 do begin if i = 2 then Exit; writeln(Str(i)); end; writeln('b'); "
     "end.",
     ENoError, "MAIN"},
    {"MainBlockContinueInRepeat",
     "var i: integer;\n"
     "begin i := 0; try i := 10 div i; except writeln('caught'); end;\n"
     "  repeat i := i + 1; if i = 2 then continue; until i > 3; end.",
     EUntilExpected, "MAIN"},
    {"CharacterAgainstOneCharacterTexts",
     "procedure P; var x: char; i, n: integer; s: string;\n"
     "begin s := 'a-mz'; n := 0;\n"
     "  for i := 1 to 4 do begin x := CharAt(s, i);\n"
     "    if (x = 'a') or (x = #122) then n := n + 1;\n"
     "    if (x <> '-') and (x < 'n') and not (x >= 'm') then n := n + 10;\n"
     "    if ('m' <= x) and (x > #45) then n := n + 100; end;\n"
     "  writeln(Str(n) + x + 'y'); if x = 'zz' then writeln('no'); end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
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
    {"RoutineWithoutScriptTakesVariables",
     "var g: integer; t: string;\n"
     "procedure Q(var p: integer; const c: string); var n: integer;\n"
     "begin n := 1; QuickBump(n); QuickBump(g); QuickBump(p); QuickBump(n);\n"
     "  writeln(Str(n) + ' ' + Str(g) + ' ' + Str(p) + ' ' + Str(ConstLength(c) + ConstLength(t))); end;\n"
     "procedure P; var k: integer; s: string; begin g := 2; k := 3; s := 'abcd'; t := 'xy'; Q(k, s); Q(k, "
     "s);\n"
     "  writeln(Str(k)); end;\n"
     "begin P; end.",
     ENoError, "Q"},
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
    // An enumeration among the locals is declared at the first call and found at the next.
    {"EnumerationAmongLocals",
     "function F(s: string): string; var i: (e); begin Result := s; end;\n"
     "begin writeln('start'); writeln(F('x')); writeln(F('y')); end.",
     ENoError, nullptr},
    {"ConstantPassedForVarIsRefused",
     "const K = 'abc';\n"
     "procedure P; begin writeln('in'); Grow(K, 1); end;\n"
     "begin P; end.",
     EVariableExpected, "P"},
    // The shapes taken into the tree after the first ones, each in a procedure that must run
    // translated; the suite's translated/ cases go through them in full.
    {"EnumerationsAndTextCase",
     "type TColor = (Red, Green, Blue);\n"
     "function Next(c: TColor): TColor;\n"
     "begin case c of Red: Result := Green; Green: Result := Blue; else Result := Red; end; end;\n"
     "procedure P; var c: TColor; i: integer; s: string;\n"
     "begin c := Red; s := '';\n"
     "  for i := 1 to 7 do begin c := Next(c); if c > Green then s := s + 'b';\n"
     "    case s of 'b': s := s + 'x'; 'bxb': s := s + 'y'; end; end;\n"
     "  writeln(s + Str(Length(s)));\n"
     "end;\n"
     "begin P; end.",
     ENoError, "P"},
    {"TryStatements",
     "function Safe(a, b: integer): integer; begin try Result := a div b; except Result := -1; end; end;\n"
     "procedure P; var i, n: integer;\n"
     "begin n := 0;\n"
     "  for i := 0 to 4 do begin try n := n + Safe(10, i); if i = 3 then break; finally n := n * 2; end; "
     "end;\n"
     "  writeln(Str(n)); try n := n div 0; finally writeln('finally'); end;\n"
     "end;\n"
     "begin P; end.",
     EDivideByZero, "P"},
    {"RecordsAsValues",
     "type TPoint = record X, Y: integer; end;\n"
     "function Plus(a, b: TPoint): TPoint; begin Result.X := a.X + b.X; Result.Y := a.Y + b.Y; end;\n"
     "procedure P; var a, b, c: TPoint; i: integer;\n"
     "begin b.X := 1; b.Y := 2;\n"
     "  for i := 1 to 3 do begin a := Plus(a, b); c := a; c.X := 0; end;\n"
     "  writeln(Str(a.X) + ' ' + Str(a.Y) + ' ' + Str(c.X) + ' ' + Str(c.Y));\n"
     "end;\n"
     "begin P; end.",
     ENoError, "P"},
    {"Properties",
     "type TGauge = class\n"
     "  private FLevel: integer; procedure SetLevel(v: integer);\n"
     "  public property Level: integer read FLevel write SetLevel;\n"
     "  end;\n"
     "procedure TGauge.SetLevel(v: integer); begin if v > 9 then v := 9; FLevel := v; end;\n"
     "procedure P; var g, h: TGauge; i: integer;\n"
     "begin g := TGauge.Create; h := TGauge.Create;\n"
     "  for i := 1 to 3 do begin g.Level := g.Level + i * 2; h.Level := g.Level; end;\n"
     "  writeln(Str(g.Level + h.Level)); h.Free; writeln(Str(h.Level));\n"
     "end;\n"
     "begin P; end.",
     EClassAlreadyFreed, "P"},
    // A property without a writer: its object is found alive, its value worked out (which may
    // free the object), and then it is refused; one without a reader is refused as it is read.
    {"PropertiesWithoutWriterOrReader",
     "type TFoo = class FP: integer; property W: integer write FP; property R: integer read FP; end;\n"
     "var f: TFoo;\n"
     "function Kill: integer; begin f.Free; Result := 1; end;\n"
     "procedure P; var i: integer;\n"
     "begin f := TFoo.Create;\n"
     "  try f.R := Kill; except writeln('freed'); end;\n"
     "  f := TFoo.Create; try i := f.R + f.W; except writeln('never'); end;\n"
     "end;\n"
     "begin P; end.",
     ECanNotReadProperty, "P"},
    {"PropertyWithoutWriterAssigned",
     "type TFoo = class FP: integer; property R: integer read FP; end;\n"
     "procedure P; var f: TFoo; begin f := TFoo.Create; writeln('a'); f.R := 2 * 3; end;\n"
     "begin P; end.",
     ECanNotWriteProperty, "P"},
    // INHERITED alone, where the ancestor's method takes a parameter this one does not have.
    {"InheritedWithTooFewParameters",
     "type TA = class procedure Go(k: integer); end; TB = class(TA) procedure Go; end;\n"
     "procedure TA.Go(k: integer); begin writeln(Str(k)); end;\n"
     "procedure TB.Go; begin writeln('b'); inherited; end;\n"
     "var b: TB;\n"
     "begin b := TB.Create; b.Go; end.",
     EParameterError, "TB.GO"},
    // An array constructor that fails as it is built: the walker has worked out the elements
    // before; an array of arrays reads each of its arrays as an expression's operand.
    {"ArrayConstructorsFailing",
     "type TRow = array of integer;\n"
     "var g: array of TRow; i: integer;\n"
     "function F(k: integer): integer; begin writeln(Str(k)); Result := k; end;\n"
     "procedure P(k: integer); var a: array of integer;\n"
     "begin if k = 1 then a := [F(1), F(2) div 0];\n"
     "  if k = 2 then g := [[F(3)], [F(4), 5] F(6)];\n"
     "end;\n"
     "begin try P(1); except writeln('caught'); end; P(2); end.",
     EErrorInExpression, "P"},
    // An index is checked before what follows it fails.
    {"IndexCheckedBeforeTheCloserFails",
     "var d: array of integer;\n"
     "procedure P; var i: integer; begin writeln('p'); i := d[3) + 1; end;\n"
     "begin P; end.",
     EOutOfRange, "P"},
    // A loop's control given for a `var` parameter is refused before a later argument fails.
    {"VarArgumentRefusedBeforeALaterOneFails",
     "var g, h: integer;\n"
     "function Take(var x: integer; y: integer): integer; begin x := y; Result := 1; end;\n"
     "function F(k: integer): integer; begin writeln(Str(k)); Result := k; end;\n"
     "procedure P; begin try h := Take(h, F(1) div 0); except writeln('caught'); end;\n"
     "  for g := 1 to 2 do h := Take(g, F(2) div 0);\n"
     "end;\n"
     "begin P; end.",
     EVariableExpected, "P"},
    // A with statement's entry followed by an index fails there, before the entry is checked;
    // the entries before it are found first.
    {"WithEntryIndexed",
     "type TC = class N: integer; end;\n"
     "procedure P; var a, b: TC;\n"
     "begin a := TC.Create; try with b, a do N := 1; except writeln('nil'); end;\n"
     "  b := nil; with a, b[0] do N := 2;\n"
     "end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
    // An array constructor builds an array where an array is assigned whole, after a prefix too;
    // as an operand of what goes elsewhere it fails there.
    {"ArrayConstructorsAsOperands",
     "var a: array of integer; i: integer;\n"
     "procedure P; begin a := +[1, 2]; writeln('built'); i := 1 + [2]; end;\n"
     "begin P; end.",
     ETypeMismatch, nullptr},
    // Arrays passed by value are the callee's own copies; an array a function gives replaces the
    // variable's elements once it is done, also where the function reads that variable.
    {"ArraysByValueAndArrayResults",
     "type TInts = array of integer; TTexts = array of string;\n"
     "var a, b: TInts; t: TTexts;\n"
     "function Rev(v: TInts): TInts;\n"
     "begin Result := [v[2], v[1], v[0]]; v[0] := -1; end;\n"
     "function Show(v: TInts): string; begin Result := Str(v[0]) + Str(v[1]) + Str(v[2]); end;\n"
     "function Words(k: integer): TTexts; begin if k = 0 then Exit; Result := ['x', Str(k)]; end;\n"
     "function Joined(v: TTexts): string; begin Result := v[0] + v[1]; v[1] := 'changed'; end;\n"
     "procedure Flip(var v: TInts); begin v := Rev(v); end;\n"
     "procedure P;\n"
     "begin\n"
     "  a := [1, 2, 3]; b := Rev(a); writeln(Show(a) + ' ' + Show(b));\n"
     "  a := Rev(a); writeln(Show(a)); Flip(a); writeln(Show(a) + ' ' + Show(Rev(a)));\n"
     "  t := Words(7); writeln(Joined(t) + ' ' + t[1] + ' ' + Joined(Words(8)));\n"
     "  t := Words(0); writeln(t[0]);\n"
     "end;\n"
     "begin P; end.",
     EOutOfRange, "P"},
    // Records held in records, in elements or in locals, assigned whole and read whole: each
    // found (its element's index checked) before the value.
    {"RecordPartsAssignedWhole",
     "type TV = record x, y: integer; end;\n"
     "  TR = record pos, vel: TV; end;\n"
     "var rs: array of TR; g: TR;\n"
     "procedure P(var q: TR);\n"
     "var v: TV; l: TR; i: integer;\n"
     "begin\n"
     "  q.pos.x := 1; q.pos.y := 2; v := q.pos; v.x := 5; q.vel := v; l.pos := q.vel;\n"
     "  writeln(Str(l.pos.x) + Str(q.pos.x) + Str(q.vel.y));\n"
     "  rs[1].pos := l.pos; rs[0] := rs[1];\n"
     "  for i := 0 to 1 do rs[i].vel := rs[1 - i].pos;\n"
     "  v := rs[0].vel; writeln(Str(v.x) + Str(rs[1].vel.x));\n"
     "  rs[2].pos := v;\n"
     "end;\n"
     "begin rs := [g, g]; P(g); end.",
     EOutOfRange, "P"},
    // An element given a function's record or array: made in the element's place, which stays
    // where the value goes while the call resizes the array.
    {"ElementsGivenFunctionResults",
     "type TRow = array of integer; TP = record x: integer; end;\n"
     "var g: array of TRow; ps: array of TP; p0: TP;\n"
     "function Row(m: integer): TRow; begin Result := [m, m * m]; end;\n"
     "function Shrink(m: integer): TRow; begin g := [Row(1)]; ps := [p0]; Result := Row(m); end;\n"
     "function Pt(a: integer): TP; begin Result.x := a; end;\n"
     "function PtShrink(a: integer): TP; begin ps := [p0]; Result.x := a; end;\n"
     "procedure Two; begin ps := [p0, p0]; end;\n"
     "procedure P;\n"
     "begin\n"
     "  g[1] := Row(3); ps[1] := Pt(4); writeln(Str(g[1][1]) + Str(ps[1].x));\n"
     "  g[1] := Shrink(5); Two; ps[1] := PtShrink(6);\n"
     "  writeln(Str(g[0][0]) + Str(ps[0].x));\n"
     "  g[1] := Row(7);\n"
     "end;\n"
     "begin g := [[0], [0]]; Two; P; end.",
     EOutOfRange, "P"},
    // Record fields of objects named alone (a with statement's object's, the method's own) and
    // methods' record results, assigned whole.
    {"ObjectRecordFieldsNamedAlone",
     "type TV = record x, y: integer; end;\n"
     "  TNode = class Loc: TV; procedure Move(d: TV); function Where: TV; end;\n"
     "var b, n: TNode; rs: array of TV;\n"
     "procedure TNode.Move(d: TV); var w: TV; begin w := Loc; w.x := w.x + d.x; Loc := w; end;\n"
     "function TNode.Where: TV; begin writeln('where'); Result := Loc; end;\n"
     "procedure P;\n"
     "var v: TV;\n"
     "begin\n"
     "  b := TNode.Create; v.x := 3;\n"
     "  with b do begin Loc := v; v := Loc; end;\n"
     "  b.Move(v); v := b.Where; b.Where; rs[0] := b.Where;\n"
     "  writeln(Str(b.Loc.x) + Str(v.x));\n"
     "  with n do Loc := v;\n"
     "end;\n"
     "begin P; end.",
     EOutOfRange, "P"},
    // A method called where a value is read, then refused there (a procedure gives none, a
    // plain value has no elements): its object checked first, by the call.
    {"MethodsCalledThenRefused",
     "type TC = class procedure Show; function Twice: integer; end;\n"
     "var o: TC; x: integer;\n"
     "procedure TC.Show; begin writeln('show'); end;\n"
     "function TC.Twice: integer; begin writeln('twice'); Result := 2; end;\n"
     "procedure P(k: integer);\n"
     "begin\n"
     "  writeln(Str(k));\n"
     "  if k = 1 then x := (o.Show;\n"
     "  if k = 2 then o.Twice[1];\n"
     "  if k = 3 then x := o.Twice[1];\n"
     "end;\n"
     "begin try P(1); except writeln('nil'); end; o := TC.Create; P(3); end.",
     ETypeMismatch, "P"},
    // An object made and used at once: its members read, its methods called; an object has no
    // elements, so an index after it fails once it is made.
    {"ConstructedObjectsUsedAtOnce",
     "type TC = class X: integer; constructor Make(k: integer); function Me: TC; procedure Show; end;\n"
     "var o: TC; m: integer;\n"
     "constructor TC.Make(k: integer); begin writeln('make'); X := k; end;\n"
     "function TC.Me: TC; begin writeln('me'); Result := Self; end;\n"
     "procedure TC.Show; begin writeln('show ' + Str(X)); end;\n"
     "procedure P;\n"
     "begin\n"
     "  o := TC.Make(3).Me; m := TC.Make(4).X + TC.Create.X; TC.Make(5).Me.Show;\n"
     "  writeln(Str(o.X + m));\n"
     "  o := TC.Make(6)[1];\n"
     "end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
    // A repeat whose condition cannot be read fails there each time its body has run; one that
    // breaks out first goes on after it, where stepping over the condition ends.
    {"RepeatBreaksBeforeAFailingCondition",
     "var i: integer;\n"
     "procedure P;\n"
     "begin\n"
     "  writeln('p');\n"
     "  repeat if i = 0 then break; until ; writeln('on');\n"
     "  repeat i := i + 1; break; until i = ) ;\n"
     "  writeln(Str(i));\n"
     "  repeat break until else writeln('never');\n"
     "end;\n"
     "begin P; end.",
     EErrorInStatement, "P"},
    // A procedure value's function that gives a record or an array: its value taken whole, or
    // made and dropped; a value that holds no procedure is refused at '^'.
    {"ProcedureValuesGivingWholeValues",
     "type TR = record x: integer; end; TA = array of integer;\n"
     "  TF = function(k: integer): TR; TG = function(k: integer): TA;\n"
     "function MakeR(k: integer): TR; begin writeln('record'); Result.x := k; end;\n"
     "function MakeA(k: integer): TA; begin writeln('array'); Result := [k, k + 1]; end;\n"
     "procedure P;\n"
     "var f: TF; g: TG; r: TR; a: TA;\n"
     "begin\n"
     "  f := @MakeR; g := @MakeA;\n"
     "  r := f^(8); a := g^(3); f^(1); g^(2);\n"
     "  writeln(Str(r.x) + Str(a[1]));\n"
     "  g := nil; a := g^(4);\n"
     "end;\n"
     "begin P; end.",
     ECommandNotSupported, "P"},
    // A case on a real: each label made a value of the selector's kind, then compared.
    {"CaseOnReals",
     "procedure P;\n"
     "var x: extended; s: single; c: comp; i: integer;\n"
     "begin\n"
     "  for i := 0 to 3 do begin x := i * 0.5;\n"
     "    case x of 1: writeln('one'); 0, 1.5: writeln('zero or more'); else writeln('other'); end;\n"
     "  end;\n"
     "  s := 0.1; case s of 0.1: writeln('single'); else writeln('not single'); end;\n"
     "  c := 7; case c of 7: writeln('comp'); 8.5: writeln('never'); end;\n"
     "  case s of 'a': writeln('never'); end;\n"
     "end;\n"
     "begin P; end.",
     ETypeMismatch, "P"},
    // An object's record field assigned whole and read whole: the object found alive first.
    {"ObjectRecordFieldsAssignedWhole",
     "type TV = record x, y: integer; end;\n"
     "  TNode = class Pos: TV; Next: TNode; end;\n"
     "var a, b: TNode;\n"
     "procedure P;\n"
     "var v: TV;\n"
     "begin\n"
     "  a := TNode.Create; b := TNode.Create; a.Next := b;\n"
     "  v.x := 4; a.Pos := v; a.Next.Pos := a.Pos; v := b.Pos; b.Pos.y := 9; a.Pos := a.Next.Pos;\n"
     "  writeln(Str(v.x) + Str(a.Pos.y) + Str(b.Pos.x));\n"
     "  b.Free;\n"
     "  try v := a.Next.Pos; except writeln('freed'); end;\n"
     "  a.Next.Pos := v;\n"
     "end;\n"
     "begin P; end.",
     EClassAlreadyFreed, "P"},
    // A VARIANT passed by value is the callee's own; a function's VARIANT goes where its value
    // goes, and a result nobody takes, of any kind, is made and dropped.
    {"VariantsByValueAndVariantResults",
     "type TP = record x: integer; end;\n"
     "var v, w: variant; i: integer; t: string;\n"
     "function Code(x: variant): integer; begin if x = 3 then Result := 1 else Result := 2; x := 99; end;\n"
     "function Twice(x: variant): variant; begin Result := x + x; end;\n"
     "function Field(var line: string): variant; begin if line = '' then Result := 7 else Result := line; "
     "end;\n"
     "function Make(k: integer): TP; begin writeln('made ' + Str(k)); Result.x := k; end;\n"
     "procedure P;\n"
     "begin\n"
     "  v := 3; writeln(Str(Code(v)) + Str(Code(4)) + Str(v));\n"
     "  t := ''; w := Field(t); i := w; writeln(Str(i));\n"
     "  t := 'ab'; w := Twice(Field(t)); t := w; writeln(t);\n"
     "  i := Twice(Twice(2)) + 1; writeln(Str(i));\n"
     "  Twice(1); Make(5);\n"
     "  v := Twice(nil);\n"
     "end;\n"
     "begin P; end.",
     EVariantIsNil, "P"},
    // An array of arrays given a row whole: a copy of another array variable's elements, or of
    // another row's, once the row is found.
    {"RowsAssignedWhole",
     "type TRow = array of integer;\n"
     "var g: array of TRow; r: TRow;\n"
     "procedure P;\n"
     "begin\n"
     "  g := [[1, 2], [3], [4]]; r := [7, 8];\n"
     "  g[0] := r; r[0] := 9; g[2] := g[0]; g[0][1] := 6;\n"
     "  writeln(Str(g[0][0]) + Str(g[0][1]) + Str(g[2][1]) + Str(r[0]));\n"
     "  g[3] := r;\n"
     "end;\n"
     "begin P; end.",
     EOutOfRange, "P"},
    // Records a function gives, passed by value: each made as its argument is read.
    {"RecordResultsPassedByValue",
     "type TP = record X: integer; end;\n"
     "function Make(k: integer): TP; begin writeln(Str(k)); Result.X := k; end;\n"
     "function Fails(k: integer): TP; begin Result.X := 10 div k; end;\n"
     "function Both(a: TP; b: TP): integer; begin a.X := a.X * 10; Result := a.X + b.X; end;\n"
     "procedure P; begin writeln(Str(Both(Make(1), Make(2)))); writeln(Str(Both(Make(3), Fails(0)))); end;\n"
     "begin P; end.",
     EDivideByZero, "P"},
    // INHERITED alone as an operand calls the ancestor's function with the method's own
    // parameters; a case arm whose labels are not followed by ':' fails once they are worked out.
    {"InheritedValuesAndArmsWithoutColon",
     "type TA = class function Go(k: integer): integer; end; TB = class(TA) function Go(k: integer): "
     "integer; end;\n"
     "function TA.Go(k: integer): integer; begin Result := k * 10; end;\n"
     "function TB.Go(k: integer): integer; begin Result := inherited + 1; end;\n"
     "function F(k: integer): integer; begin writeln(Str(k)); Result := k; end;\n"
     "procedure P; var b: TB;\n"
     "begin b := TB.Create; writeln(Str(b.Go(4)));\n"
     "  case 2 of 1: writeln('one'); F(2), F(3)) writeln('two'); end;\n"
     "end;\n"
     "begin P; end.",
     EColonExpected, "P"},
    // A break or continue leaving a try inside a case arm runs the finally parts on the way,
    // and the case then reads it as its next label, or as the END after its else part.
    {"JumpOutOfATryInACaseArm",
     "procedure P(k: integer); var i: integer;\n"
     "begin for i := 1 to 2 do case k of\n"
     "  1: try writeln('a'); finally writeln('f'); if i = 1 then continue; end;\n"
     "  2: try try writeln('b'); break; finally writeln('g'); end; finally writeln('h'); end;\n"
     "  end;\n"
     "end;\n"
     "begin P(0); P(2); end.",
     EErrorInExpression, "P"},
    {"JumpOutOfATryInACaseElse",
     "procedure P(k: integer); var i: integer;\n"
     "begin for i := 1 to 2 do case k of\n"
     "  1: writeln('one');\n"
     "  else try writeln('x'); break; except writeln('e'); end;\n"
     "  end;\n"
     "end;\n"
     "begin P(1); P(2); end.",
     EEndExpected, "P"},
    // An enumeration of a var section is declared at the first call; the main block names its
    // values after that call, and a later call finds them again.
    {"VarSectionEnumerations",
     "procedure P(n: integer); var c: (Red, Green); d: (Up, Down);\n"
     "begin c := Green; d := Down;\n"
     "  if n > 0 then P(n - 1); if (c = Green) and (d <> Up) then writeln(Str(n));\n"
     "end;\n"
     "var i: integer;\n"
     "begin P(1); if Red <> Green then writeln('red');\n"
     "  for i := 1 to 2 do begin P(0); if Up < Down then writeln('up'); end;\n"
     "end.",
     ENoError, "P"},
    {"MainBlockNamesDeclaredLater",
     "procedure P; var c: (Red, Green); begin writeln('p'); end;\n"
     "var i: integer;\n"
     "begin i := 1; P; if Green > Red then writeln(Str(i));\n"
     "  for i := 1 to 2 do if Red < Green then break;\n"
     "  writeln(Str(i)); if Green = Blue then writeln('blue');\n"
     "end.",
     EUnknownIdentifier, "MAIN"},
};

// Each object case follows the shared classes; TSquare.Area is the case's own.
const Case kObjectCases[] = {
    // A bare field in a method, and a with statement's member, go to `var` parameters as the
    // fields themselves (a script's and a host routine's); once the object is freed, 32774.
    {"FieldsPassedForVarParameters",
     "procedure Doubled(var v: integer); begin v := v * 2; end;\n"
     "function TSquare.Area(k: integer): integer;\n"
     "begin Doubled(Size); Bump(Size); Result := Size + k; end;\n"
     "procedure Run;\n"
     "begin\n"
     "  b.Size := 3;\n"
     "  writeln(Str(b.Area(1)) + ' ' + Str(b.Size));\n"
     "  with b do begin Doubled(Size); Bump(Size); end;\n"
     "  writeln(Str(b.Size));\n"
     "  b.Free;\n"
     "  with b do Doubled(Size);\n"
     "end;\n"
     "begin b := TSquare.Make(0); Run; end.",
     EClassAlreadyFreed, "TSQUARE.AREA"},
    // A virtual method runs the object's own override, found from the class the variable is
    // declared with; a bare name in a method is a member first (a parent's private field is
    // not, and the global of its name is found instead).
    {"VirtualMethodsAndFields",
     "function TSquare.Area(k: integer): integer; begin Result := Size * k; end;\n"
     "procedure Run; var i, total: integer;\n"
     "begin total := 0;\n"
     "  for i := 1 to 3 do begin\n"
     "    total := total + a.Area(i) + b.Twice(i) + c.Area(i) + c.Twice(i);\n"
     "    c.Grow(i); b.Size := b.Size + 1; a.Name := a.Name + c.Name;\n"
     "  end;\n"
     "  writeln(Str(total) + ' ' + a.Name + ' ' + Str(Hidden) + ' ' + Str(c.Size));\n"
     "end;\n"
     "begin a := TShape.Create; b := TSquare.Create; c := TBig.Create; b.Size := 2; c.Name := 'c';\n"
     "  Run; writeln(c.ClassName);\n"
     "  for n := 1 to 2 do a.Grow(c.Area(b.Size));\n"
     "  writeln(a.Name); end.",
     ENoError, "TSHAPE.TWICE"},
    // An inherited call runs the parent's method for the same object, not the override; a
    // freed object's inherited call still runs, and fails at its first member.
    {"InheritedCalls",
     "function TSquare.Area(k: integer): integer;\n"
     "begin\n"
     "  inherited;\n"
     "  k := k + 1;\n"
     "  Result := inherited Area(k) * 10 + Size;\n"
     "  inherited Grow(k);\n"
     "  if k > 3 then begin Free; writeln('freed'); inherited Grow(1); end;\n"
     "end;\n"
     "procedure Run; var i: integer;\n"
     "begin b := TSquare.Create; b.Size := 1;\n"
     "  for i := 1 to 5 do writeln(Str(b.Area(i)) + ' ' + b.Name);\n"
     "end;\n"
     "begin Run; end.",
     EClassAlreadyFreed, "TSQUARE.AREA"},
    // A constructor calls its parent's for its own object; INHERITED alone passes the method's
    // parameters as they are by then.
    {"InheritedConstructorAndOwnArguments",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "type TCube = class(TSquare)\n"
     "  public\n"
     "    constructor Make(s: integer);\n"
     "    procedure Grow(by: integer);\n"
     "  end;\n"
     "constructor TCube.Make(s: integer); begin inherited Make(s * 2); Name := Name + '3'; end;\n"
     "procedure TCube.Grow(by: integer); begin by := by * 100; inherited; writeln(Name); end;\n"
     "procedure Run; var q: TCube; i: integer;\n"
     "begin q := TCube.Make(2); writeln(Str(q.Size) + q.Name);\n"
     "  for i := 1 to 3 do begin q.Grow(i); writeln(Str(q.Size + q.Area(i))); end;\n"
     "end;\n"
     "begin Run; end.",
     ENoError, "TCUBE.GROW"},
    // A with statement's entry follows its variable: once the variable holds no object, a
    // name is looked up past it, and a field's name is unknown there.
    {"WithEntryChangedInside",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "procedure Run; var s: TShape;\n"
     "begin s := TShape.Create; with s do begin Grow(1); writeln(Name); s := nil; writeln(Name); end; end;\n"
     "begin Run; end.",
     EUnknownIdentifier, nullptr},
    {"MethodCallOnAMissingObject",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "procedure Run; begin writeln('before'); a.Grow(1); end;\n"
     "begin Run; end.",
     EClassNotCreated, "RUN"},
    {"FieldOfAMissingObject",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "procedure Run; begin writeln('before'); Hidden := a.Size; end;\n"
     "begin Run; end.",
     EClassNotCreated, "RUN"},
    // A method called with an argument that cannot be read: its object is found first, then
    // the arguments before are worked out.
    {"MethodOfAFreedObjectFailsBeforeItsArguments",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "procedure Run; begin a := TShape.Make(1); writeln('made'); a.Free; a.Grow(Zork); end;\n"
     "begin Run; end.",
     EClassAlreadyFreed, "RUN"},
    {"MethodArgumentFailsAfterTheOnesBefore",
     "function TSquare.Area(k: integer): integer; begin writeln('area'); Result := k; end;\n"
     "procedure Run; begin b := TSquare.Make(1); b.Grow(b.Area(2) + Zork); end;\n"
     "begin Run; end.",
     EUnknownIdentifier, "RUN"},
    // Objects in locals, parameters and results, made by script and host constructors and
    // compared; an object of a derived class goes to a variable of its parent's.
    {"ObjectVariablesInProcedures",
     "function TSquare.Area(k: integer): integer; begin Result := Size * k; end;\n"
     "function Pick(k: integer): TShape; begin if k = 0 then Result := a else Result := nil; end;\n"
     "procedure Swap(var x, y: TShape); var t: TShape; begin t := x; x := y; y := t; end;\n"
     "function Total(s: TShape; k: integer): integer; begin Result := s.Area(k) + s.Size; end;\n"
     "procedure Run;\n"
     "var s, t: TShape; q: TSquare; i, sum: integer;\n"
     "begin\n"
     "  sum := 0;\n"
     "  for i := 1 to 4 do begin\n"
     "    s := TSquare.Make(i); q := TSquare.Create; q.Size := i * 10; t := q;\n"
     "    sum := sum + Total(s, i) + Total(t, 2) + s.Area(1);\n"
     "    Swap(s, t); sum := sum + s.Size; writeln(s.ClassName + ' ' + t.Name);\n"
     "    s.Free; t.Free; s := nil;\n"
     "    if (s = nil) and (t <> nil) and not (t = q) and (nil <> t) then sum := sum + 1000;\n"
     "  end;\n"
     "  t := Pick(0); writeln(Str(sum) + ' ' + t.Name); t := Pick(1);\n"
     "  t.Grow(1);\n"
     "end;\n"
     "begin a := TShape.Make(7); Run; end.",
     EClassNotCreated, "RUN"},
    // Free runs from the tree too; the object's members are gone after it, bare or not.
    {"BareFieldAfterTheObjectWasFreed",
     "procedure Drop; begin c.Free; end;\n"
     "function TSquare.Area(k: integer): integer; begin Drop; writeln('dropped'); Result := Size; end;\n"
     "begin c := TSquare.Create; writeln(Str(c.Area(1))); end.",
     EClassAlreadyFreed, "TSQUARE.AREA"},
    {"MethodOfAFreedObject",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "procedure Run; begin b.Free; writeln('freed'); Hidden := b.Area(2); end;\n"
     "begin b := TSquare.Create; Run; end.",
     EClassAlreadyFreed, "RUN"},
    // A text field read before a call that changes it, or frees its object, keeps the value
    // it had.
    {"TextFieldReadBeforeACall",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "function Change: string; begin a.Name := 'zz'; Result := '!'; end;\n"
     "function Gone: string; begin a.Free; Result := '?'; end;\n"
     "procedure Run; var s: string; begin a.Name := 'ab'; s := a.Name + Change + a.Name;\n"
     "  writeln(s); s := a.Name + Gone; writeln(s); end;\n"
     "begin a := TShape.Create; Run; end.",
     ENoError, "RUN"},
    // Through fields that hold objects: read, assigned, methods called; an empty link fails at
    // the member after it.
    {"ChainsThroughFields",
     "function TSquare.Area(k: integer): integer; begin Result := k * Size; end;\n"
     "type TLink = class public Shape: TShape; Next: TLink; end;\n"
     "procedure Run; var l: TLink;\n"
     "begin l := TLink.Create; l.Next := TLink.Create; l.Next.Shape := TSquare.Make(3);\n"
     "  writeln(Str(l.Next.Shape.Area(2)) + Str(l.Next.Shape.Size)); l.Next.Shape.Grow(4);\n"
     "  writeln(l.Next.Shape.Name); l.Next.Next.Shape := a; writeln('not here'); end;\n"
     "begin Run; end.",
     EClassNotCreated, "RUN"},
    // A field assigned the value of a call that frees its object: the value goes nowhere.
    {"FieldAssignedACallThatFreesItsObject",
     "function TSquare.Area(k: integer): integer; begin Result := k; end;\n"
     "function Gone: integer; begin a.Free; Result := 5; end;\n"
     "procedure Run; begin a := TShape.Make(1); a.Size := Gone; writeln('assigned'); writeln(Str(a.Size)); "
     "end;\n"
     "begin Run; end.",
     EClassAlreadyFreed, "RUN"},
    // A method's object is checked before its arguments are read.
    {"UnknownArgumentOfAMissingObject",
     "function TSquare.Area(k: integer): integer; begin Result := k * k; end;\n"
     "procedure Go; var m: integer; begin writeln('start'); a := nil; m := a.Twice(Zork); end;\n"
     "begin Go; end.",
     EClassNotCreated, nullptr},
};

// A procedure with text the walker rejects in branches: each fails only when it is reached,
// where the walker fails, after the handler calls the walker makes; the others cost nothing.
constexpr const char* kFaults =
    "type TV = record x: integer; end;\n"
    "  TR = record pos: TV; m: integer; end;\n"
    "  TC = class public p: TV; end;\n"
    "var g: integer; items: array of TR; c: TC; nums: array of integer; objs: array of TC;\n"
    "procedure Q(x, y: integer); begin end;\n"
    "procedure R; begin end;\n"
    "function Noisy(n: integer): integer; begin writeln('noisy ' + Str(n)); Result := n; end;\n"
    "function Spoken(n: integer): string; begin Result := Str(Noisy(n)); end;\n"
    "procedure S(var x: integer; k: integer);\n"
    "begin writeln('in S'); if k = 1 then for g := 1 to 2 do x := x + Zork; x := k + Zork; end;\n"
    "procedure P(k: integer);\n"
    "var a: integer; t: string;\n"
    "begin\n"
    "  a := k;\n"
    "  if k = 1 then a := a + ;\n"
    "  if k = 2 then a := 1 a := 2;\n"
    "  if k = 3 then 5;\n"
    "  if k = 4 then a;\n"
    "  if k = 5 then g;\n"
    "  if k = 6 then begin if a > 9 do a := 0; writeln('never'); end;\n"
    "  if k = 7 then while a > 7;\n"
    "  if k = 8 then a := a * 2 + 'x';\n"
    "  if k = 9 then a := a / 2;\n"
    "  if k = 10 then if a - 1 then writeln('never');\n"
    "  if k = 11 then Q(1 do 2);\n"
    "  if k = 12 then Q(a, a + 1, 3);\n"
    "  if k = 13 then Q;\n"
    "  if k = 14 then R(1);\n"
    "  if k = 15 then for a := 1 do writeln('never');\n"
    "  if k = 16 then for a := 1 to 2;\n"
    "  if k = 17 then for t := 1 to 2 do writeln('never');\n"
    "  if k = 18 then for Zork := 1 to 2 do writeln('never');\n"
    "  if k = 19 then for 5 := 1 to 2 do writeln('never');\n"
    "  if k = 20 then for a 1 to 2 do writeln('never');\n"
    "  if k = 21 then for g := 1 to 2 do writeln('loop');\n"
    "  if k = 22 then case a ; end;\n"
    "  if k = 23 then case a + Zork of 1: writeln('never'); end;\n"
    "  if k = 24 then begin SetArrayLength(items, 3); items[1].pos.zz := 2; end;\n"
    "  if k = 25 then a := items[a].pos.zz + 1;\n"
    "  if k = 26 then begin c := TC.Create; a := c.p.zz; end;\n"
    "  if k = 27 then c.p.zz := 1;\n"
    "  if k = 28 then nums[a] := Zork;\n"
    "  if k = 29 then begin SetArrayLength(nums, 40); nums[a] := a + Zork; end;\n"
    "  if k = 30 then Q(Noisy(1), Str(Noisy(2)));\n"
    "  if k = 31 then a := Noisy(3) * Noisy(4) + Length(Noisy(5) + Noisy(6));\n"
    "  if k = 32 then objs[a] := TC.Make;\n"
    "  if k = 33 then begin SetArrayLength(objs, 40); objs[a] := Zork; end;\n"
    "  if k = 34 then t := Spoken(8)[1];\n"
    "  if k = 35 then a := Noisy(9).x + 1;\n"
    "  if k = 36 then S(nums[Noisy(36) 0], 1);\n"
    "  if k = 37 then if Noisy(37) = TC then writeln('never');\n"
    "  if k = 38 then nums[a] 5;\n"
    "  if k = 39 then S(items[a].pos.x, 1);\n"
    "  if k = 40 then c := Noisy(40) + 1;\n"
    "  if k = 41 then c := objs[Noisy(41);\n"
    "  writeln('ran ' + Str(k));\n"
    "end;\n";

const Case kFaultCases[] = {
    {"ErrorInExpressionWhereReached", "begin P(0); P(1); end.", EErrorInExpression, "P"},
    {"MissingSemicolonWhereReached", "begin P(0); P(2); end.", EErrorInExpression, "P"},
    {"ErrorInStatementWhereReached", "begin P(0); P(3); end.", EErrorInStatement, "P"},
    {"AssignmentExpectedWhereReached", "begin P(0); P(4); end.", EAssignmentExpected, "P"},
    {"GlobalAloneWhereReached", "begin P(0); P(5); end.", EAssignmentExpected, "P"},
    {"ReadOnlyGlobalAlone", "begin P(0); for g := 5 to 6 do P(g); end.", EVariableExpected, "P"},
    {"ThenExpectedWhereReached", "begin P(0); P(6); end.", EThenExpected, "P"},
    {"DoExpectedWhereReached", "begin P(0); P(7); end.", EDoExpected, "P"},
    {"OperandsMismatchedWhereReached", "begin P(0); P(8); end.", ETypeMismatch, "P"},
    {"ValueMismatchedWhereReached", "begin P(0); P(9); end.", ETypeMismatch, "P"},
    {"ConditionMismatchedWhereReached", "begin P(0); P(10); end.", ETypeMismatch, "P"},
    {"CommaExpectedWhereReached", "begin P(0); P(11); end.", ECommaExpected, "P"},
    {"RoundCloseExpectedWhereReached", "begin P(0); P(12); end.", ERoundCloseExpected, "P"},
    {"RoundOpenExpectedWhereReached", "begin P(0); P(13); end.", ERoundOpenExpected, "P"},
    {"CloseRoundExpectedWhereReached", "begin P(0); P(14); end.", ECloseRoundExpected, "P"},
    {"ForWithoutToWhereReached", "begin P(0); P(15); end.", EToExpected, "P"},
    {"ForWithoutDoWhereReached", "begin P(0); P(16); end.", EDoExpected, "P"},
    {"ForOnTextWhereReached", "begin P(0); P(17); end.", EIntegerVariableExpected, "P"},
    {"ForOnUnknownWhereReached", "begin P(0); P(18); end.", EUnknownIdentifier, "P"},
    {"ForWithoutControlWhereReached", "begin P(0); P(19); end.", EIdentifierExpected, "P"},
    {"ForWithoutAssignmentWhereReached", "begin P(0); P(20); end.", EAssignmentExpected, "P"},
    {"ForOnReadOnlyGlobalWhereReached", "begin P(0); for g := 21 to 22 do P(g); end.", EVariableExpected,
     "P"},
    {"CaseWithoutOfWhereReached", "begin P(0); P(22); end.", EOfExpected, "P"},
    {"CaseOnUnknownWhereReached", "begin P(0); P(23); end.", EUnknownIdentifier, "P"},
    // A field a record lacks: in an array's element once the index is checked, in an object's
    // record field once the object is found.
    {"ElementLacksFieldWhereReached", "begin P(0); P(24); end.", EUnknownIdentifier, "P"},
    {"ElementIndexCheckedBeforeField", "begin P(0); P(25); end.", EOutOfRange, "P"},
    {"ObjectsRecordLacksFieldWhereReached", "begin P(0); P(26); end.", EUnknownIdentifier, "P"},
    {"ObjectFoundBeforeItsRecordsField", "begin P(0); P(27); end.", EClassNotCreated, "P"},
    // What a `var` parameter stands for, assigned a value that fails: refused first while a loop
    // runs on it.
    {"VarParameterReadOnlyBeforeValue", "begin S(g, 1); end.", EVariableExpected, "S"},
    {"VarParameterAssignedUnknown", "begin S(g, 0); end.", EUnknownIdentifier, "S"},
    // A value of the wrong type that makes calls: worked out, then refused.
    {"ArgumentMismatchedAfterItsCalls", "begin P(0); P(30); end.", ETypeMismatch, "P"},
    {"ValueMismatchedAfterItsCalls", "begin P(0); P(31); end.", ETypeMismatch, "P"},
    // An element assigned a value that fails: its index is checked first.
    {"ElementAssignedIndexCheckedFirst", "begin P(0); P(28); end.", EOutOfRange, "P"},
    {"ElementAssignedUnknownWhereReached", "begin P(0); P(29); end.", EUnknownIdentifier, "P"},
    {"ObjectElementAssignedIndexCheckedFirst", "begin P(0); P(32); end.", EOutOfRange, "P"},
    {"ObjectElementAssignedUnknownWhereReached", "begin P(0); P(33); end.", EUnknownIdentifier, "P"},
    // A function's plain value has neither an index nor a member: called, then refused.
    {"TextResultIndexedAfterTheCall", "begin P(0); P(34); end.", ETypeMismatch, "P"},
    {"NumberResultMemberAfterTheCall", "begin P(0); P(35); end.", ETypeMismatch, "P"},
    // An index of a `var` argument that fails to read: nothing is checked or lent before.
    {"VarArgumentIndexFailsAfterItsCalls", "begin P(0); P(36); end.", EErrorInExpression, "P"},
    {"ClassComparedWithNumberAfterItsCalls", "begin P(0); P(37); end.", ETypeMismatch, "P"},
    {"ElementAloneIndexCheckedFirst", "begin P(0); P(38); end.", EOutOfRange, "P"},
    {"ElementsFieldPassedIndexCheckedFirst", "begin P(0); P(39); end.", EOutOfRange, "P"},
    {"ObjectGivenNumberAfterItsCalls", "begin P(0); P(40); end.", ETypeMismatch, "P"},
    {"ObjectElementIndexUnclosed", "begin P(0); P(41); end.", EOutOfRange, "P"},
};

class TranslatedCode : public Host, public testing::WithParamInterface<Case> {
protected:
    TranslatedCode() {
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
                     WriteText(result, TextView(args.Value(0), one).substr(0, 3));
                     return uint16_t{0};
                 },
                 "function Copy3(s: string): string")
                ->flags |= TProcedure::NoScript;
            // Gives 7 for a positive number, and leaves its result alone otherwise.
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                     if (ReadInteger(args.Value(0)) > 0) WriteInteger(result, 7);
                     return uint16_t{0};
                 },
                 "function Maybe(n: integer): integer")
                ->flags |= TProcedure::NoScript;
            // Appends n stars to a variable and gives what it appended.
            e.RegisterHostRoutine(
                [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                    const std::string stars(static_cast<size_t>(ReadInteger(args.Value(1))), '*');
                    FollowReference(args.Value(0))->text += stars;
                    if (result) WriteText(result, stars);
                    return uint16_t{0};
                },
                "function Grow(var s: string; n: integer): string");
            e.RegisterHostRoutine(
                [](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                    TIfVariant* n = FollowReference(args.Value(0));
                    n->v.i = n->v.i * 2 + 1;
                    return uint16_t{0};
                },
                "procedure Bump(var n: integer)");
            // The same for a routine that runs no script code, which keeps its argument list;
            // and the length of a `const` text.
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant*, TIFNamedVariableList& args) {
                     TIfVariant* n = FollowReference(args.Value(0));
                     n->v.i = n->v.i * 2 + 1;
                     return uint16_t{0};
                 },
                 "procedure QuickBump(var n: integer)")
                ->flags |= TProcedure::NoScript;
            e.RegisterHostRoutine(
                 [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                     WriteInteger(result, static_cast<int64_t>(FollowReference(args.Value(0))->text.size()));
                     return uint16_t{0};
                 },
                 "function ConstLength(const s: string): integer")
                ->flags |= TProcedure::NoScript;
            e.RegisterHostRoutine(
                [](TIfPasScript&, void*, TProcedure&, TIfVariant* result, TIFNamedVariableList& args) {
                    const std::string& s = FollowReference(args.Value(0))->text;
                    const int64_t i = ReadInteger(args.Value(1));
                    if (i < 1 || i > static_cast<int64_t>(s.size())) return uint16_t{EOutOfRange};
                    result->v.i = static_cast<uint8_t>(s[static_cast<size_t>(i - 1)]);
                    return uint16_t{0};
                },
                "function CharAt(var s: string; i: integer): char");
        };
    }

    struct Seen {
        std::vector<std::string> lines;
        std::vector<int32_t> positions;
        uint16_t code = 0;
        int32_t at = -1;
    };

    Seen RunWay(const std::string& script, bool translate) {
        Seen seen;
        lines.clear();
        engine.TranslateProcedures = translate;
        engine.StatementHandler = [&seen](void*, TIfPasScript&, int32_t position) -> uint16_t {
            seen.positions.push_back(position);
            return 0;
        };
        seen.code = Run(script);
        seen.at = engine.CurrentErrorPosition();
        seen.lines = lines;
        return seen;
    }

    // What a run did, as translated_runs.txt records it: the error's position, the lines'
    // fingerprint and the statement handler's positions.
    static std::string Summary(const Seen& seen) {
        recorded::Fingerprint lines;
        for (const std::string& line : seen.lines) {
            lines.Add(line);
            lines.Add("\n");
        }
        return std::to_string(seen.at) + ' ' + lines.Hex() + ' ' + recorded::PositionsSummary(seen.positions);
    }
    static inline const std::filesystem::path kTable = CORVANE_ENGINE_TESTS "/translated_runs.txt";
    static inline recorded::Table s_recorded;
    static inline const recorded::Table s_table = recorded::ReadTable(kTable);
    static void TearDownTestSuite() {
        if (recorded::Recording() && !s_recorded.empty()) {
            recorded::Table table = recorded::ReadTable(kTable);
            for (const auto& [name, summary] : s_recorded)
                table[name] = summary;
            recorded::WriteTable(kTable, table);
            s_recorded.clear();
        }
    }

    // Runs the script both ways and compares, with each other and with the run recorded; the
    // case's procedure must have run translated.
    void Compare(const Case& c, const std::string& script) {
        const Seen walked = RunWay(script, false);
        const Seen translated = RunWay(script, true);
        if (recorded::Recording()) {
            s_recorded[c.name] = Summary(walked);
        } else {
            const auto golden = s_table.find(c.name);
            if (golden == s_table.end())
                ADD_FAILURE() << "nothing recorded in " << kTable;
            else
                EXPECT_EQ(Summary(translated), golden->second);
        }
        if (c.translated && std::string(c.translated) == "MAIN") {
            EXPECT_TRUE(engine.MainBlockTranslated()) << "runs from its tokens";
        } else if (c.translated) {
            const std::string name = c.translated;
            const size_t dot = name.find('.');
            const TProcedure* proc = dot == std::string::npos
                                         ? engine.FindProcedure(name)
                                         : engine.FindMethod(engine.FindType(name.substr(0, dot)),
                                                             name.substr(dot + 1), true, nullptr);
            ASSERT_NE(proc, nullptr);
            EXPECT_GE(proc->translation, 0) << "runs from its tokens";
        }
        EXPECT_EQ(walked.code, c.code);
        EXPECT_FALSE(walked.lines.empty());
        EXPECT_EQ(translated.code, walked.code);
        EXPECT_EQ(translated.at, walked.at);
        EXPECT_EQ(translated.lines, walked.lines);
        EXPECT_EQ(translated.positions, walked.positions);
    }
};

TEST_P(TranslatedCode, RunAsTheWalkerDoes) {
    Compare(GetParam(), GetParam().script);
}

class TranslatedObjects : public TranslatedCode {};

TEST_P(TranslatedObjects, RunAsTheWalkerDoes) {
    Compare(GetParam(), std::string(kShapes) + GetParam().script);
}

class TranslatedFaults : public TranslatedCode {};

TEST_P(TranslatedFaults, RunAsTheWalkerDoes) {
    Compare(GetParam(), std::string(kFaults) + GetParam().script);
}

auto CaseName(const testing::TestParamInfo<Case>& param) {
    return std::string(param.param.name);
}

INSTANTIATE_TEST_SUITE_P(Texts, TranslatedCode, testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Objects, TranslatedObjects, testing::ValuesIn(kObjectCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Faults, TranslatedFaults, testing::ValuesIn(kFaultCases), CaseName);

// Expressions of many operands (more than a byte counts, at three levels of operators), and
// frames of more slots than a call's room: locals, parameters of a recursive call and the
// counters of loops nested deep; a method of 31 parameters, every third one `var`.
TEST_F(TranslatedCode, LongExpressionsAndLargeFramesRunTranslated) {
    std::string sum = "k", joined = "'<'", declared = "v0", uses = "v0";
    for (int i = 1; i < 300; ++i)
        sum += i % 3 ? " + k * " + std::to_string(i % 7) : " - " + std::to_string(i) + " div k";
    for (int i = 0; i < 40; ++i)
        joined += " + Str(v" + std::to_string(i % 40) + ") + ','";
    for (int i = 1; i < 40; ++i) {
        declared += ", v" + std::to_string(i);
        uses += " + v" + std::to_string(i);
    }
    std::string loops, counters = "c0";
    for (int i = 0; i < 12; ++i) {
        if (i) counters += ", c" + std::to_string(i);
        loops += "for c" + std::to_string(i) + " := 1 to 2 do ";
    }
    const std::string body = "var " + declared + ", " + counters +
                             ": integer; r: real;\n"
                             "begin\n"
                             "  v0 := k;\n"
                             "  for c0 := 1 to 39 do v1 := v1 + c0 * k;\n"
                             "  v39 := " +
                             sum +
                             ";\n"
                             "  r := 0.5 + k * 1.25 + v39 / 4 + 0.25 * v1 - 1.5 + 2.5 * k;\n"
                             "  if r > v1 then writeln(" +
                             joined +
                             ") else writeln('small');\n"
                             "  v2 := 0; " +
                             loops +
                             "v2 := v2 + c11 + c0;\n"
                             "  writeln(Str(" +
                             uses +
                             "));\n"
                             "  if k > 1 then P(k - 1);\n"
                             "end;\n";
    const std::string script = "procedure P(k: integer);\n" + body + "begin P(3); end.";
    Compare(Case{"LongExpressions", "", ENoError, "P"}, script);
    const std::string mainLoops = "var " + counters + ", v2: integer;\nbegin v2 := 0; " + loops +
                                  "v2 := v2 + c11 + c0 * c5; writeln(Str(v2)); end.";
    Compare(Case{"DeepMainLoops", "", ENoError, "MAIN"}, mainLoops);
    std::string params, arguments, total = "0";
    for (int i = 0; i < 31; ++i) {
        const std::string p = "p" + std::to_string(i);
        params += (i ? "; " : "") + std::string(i % 3 ? "" : "var ") + p + ": integer";
        arguments += (i ? ", " : "") + std::string(i % 3 ? std::to_string(i) : "g");
        total += " + " + p;
        if (i % 3 == 0) total += " * 2";
    }
    const std::string many = "type TM = class public function Sum(" + params +
                             "): integer; end;\n"
                             "var g: integer; m: TM;\n"
                             "function TM.Sum(" +
                             params +
                             "): integer;\n"
                             "begin p0 := p0 + 1; Result := " +
                             total +
                             "; end;\n"
                             "begin g := 5; m := TM.Create; writeln(Str(m.Sum(" +
                             arguments + ")) + ' ' + Str(g)); end.";
    Compare(Case{"ManyParameters", "", ENoError, "TM.SUM"}, many);
}

// A text that doubles until memory runs out ends the run with "out of memory" at the
// statement that made it, in both ways of running. The run has a small address space of its
// own, in a child process.
TEST_F(Host, TextBeyondMemoryEndsTheRunWithOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer needs the address space this test takes away";
#else
    const std::string script = "var s: string;\n"
                               "procedure Grow; begin while true do s := s + s; end;\n"
                               "begin s := 'x'; try Grow; except writeln('caught'); end; Grow; end.";
    auto runAndExit = [&](bool translate) {
        constexpr rlim_t kRoom = rlim_t{1} << 28;
        const rlimit room{kRoom, kRoom};
        setrlimit(RLIMIT_AS, &room);
        engine.TranslateProcedures = translate;
        const uint16_t code = Run(script);
        const bool atTheStatement =
            engine.CurrentErrorPosition() == static_cast<int32_t>(script.find("s := s + s"));
        const bool caught = lines == std::vector<std::string>{"caught"};
        std::exit(code == EOutOfMemory && atTheStatement && caught ? 0 : 1);
    };
    EXPECT_EXIT(runAndExit(false), testing::ExitedWithCode(0), "") << "walked";
    EXPECT_EXIT(runAndExit(true), testing::ExitedWithCode(0), "") << "translated";
#endif
}

} // namespace
} // namespace corvane::script
