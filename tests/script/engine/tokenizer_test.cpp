/*
 * Checks the script tokenizer and its text helpers through their public calls. Most tokenizer
 * tests go through Tokens, which scans a text with a new TIfPascalParser and walks the cursor to
 * collect kind, text and position, or through Kinds, which keeps the kinds alone. The failure
 * cases and the cursor tests drive a parser directly, because they depend on what it holds from
 * one call to the next. Positions are zero-based byte offsets into the source text. The
 * TextHelpers tests call free functions and need no parser.
 */
#include "script/engine/ifs_utl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::script {
namespace {

// The defaulted comparison covers all three fields, so comparing two vectors of tokens also checks
// positions and spelling.
struct Token {
    TIfTokenKind kind;
    std::string text;
    uint32_t position;
    bool operator==(const Token&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when an expectation fails, so it
// has to stay in the namespace of Token.
void PrintTo(const Token& t, std::ostream* os) {
    *os << int(t.kind) << " '" << t.text << "' @" << t.position;
}

// Every token of a text, the end-of-text token included.
std::vector<Token> Tokens(std::string_view text) {
    TIfPascalParser parser;
    EXPECT_TRUE(parser.Tokenize(text).ok) << text;
    std::vector<Token> out;
    // The end-of-text token is a real token with a cursor of its own, so it is collected too.
    // Advancing from it sets the cursor to -1, which ends the loop.
    for (; parser.Cursor() >= 0; parser.Advance())
        out.push_back({parser.TokenKind(), parser.TokenText(), parser.TokenPosition()});
    return out;
}

std::vector<TIfTokenKind> Kinds(std::string_view text) {
    std::vector<TIfTokenKind> kinds;
    for (const Token& t : Tokens(text))
        kinds.push_back(t.kind);
    return kinds;
}

TEST(Tokenizer, EmptyTextIsOneEndOfTextToken) {
    EXPECT_EQ(Tokens(""), (std::vector<Token>{{tkEndOfText, "", 0}}));
}

TEST(Tokenizer, SymbolsAndTheirKinds) {
    EXPECT_EQ(Kinds("x:=1"), (std::vector<TIfTokenKind>{tkIdentifier, tkAssign, tkInteger, tkEndOfText}));
    EXPECT_EQ(Kinds("a<>b"),
              (std::vector<TIfTokenKind>{tkIdentifier, tkNotEqual, tkIdentifier, tkEndOfText}));
    // The blank matters: "<" and ">" join into tkNotEqual only when they touch.
    EXPECT_EQ(Kinds("a< >b"),
              (std::vector<TIfTokenKind>{tkIdentifier, tkLess, tkGreater, tkIdentifier, tkEndOfText}));
    EXPECT_EQ(Kinds("; , . : ( ) [ ] = > >= <= + - / * @ ^"),
              (std::vector<TIfTokenKind>{tkSemicolon, tkComma, tkPeriod, tkColon, tkOpenRound, tkCloseRound,
                                         tkOpenBlock, tkCloseBlock, tkEqual, tkGreater, tkGreaterEqual,
                                         tkLessEqual, tkPlus, tkMinus, tkDivide, tkMultiply, tkAddress,
                                         tkDereference, tkEndOfText}));
}

TEST(Tokenizer, IdentifiersAreUpperCasedAndKeywordsHaveNoText) {
    EXPECT_EQ(Tokens("writeln WriteLn _a1"), (std::vector<Token>{{tkIdentifier, "WRITELN", 0},
                                                                 {tkIdentifier, "WRITELN", 8},
                                                                 {tkIdentifier, "_A1", 16},
                                                                 {tkEndOfText, "", 19}}));
    EXPECT_EQ(Tokens("Begin forward Virtual"),
              (std::vector<Token>{
                  {tkBegin, "", 0}, {tkForward, "", 6}, {tkVirtual, "", 14}, {tkEndOfText, "", 21}}));
    // TRUE, NIL and STRING are names, not keywords.
    EXPECT_EQ(Kinds("true nil string"),
              (std::vector<TIfTokenKind>{tkIdentifier, tkIdentifier, tkIdentifier, tkEndOfText}));
}

TEST(Tokenizer, LiteralsKeepTheirSpelling) {
    // Quotes, "#" and "$" stay in the text and letter case is kept, unlike in identifiers.
    // Adjacent character literals are separate tokens: "#13" starts at 5 and "#10" right after it
    // at 8.
    EXPECT_EQ(Tokens("'Ab' #13#10 #$41 $fF 12 1.5e3"), (std::vector<Token>{{tkString, "'Ab'", 0},
                                                                           {tkChar, "#13", 5},
                                                                           {tkChar, "#10", 8},
                                                                           {tkChar, "#$41", 12},
                                                                           {tkHex, "$fF", 17},
                                                                           {tkInteger, "12", 21},
                                                                           {tkReal, "1.5e3", 24},
                                                                           {tkEndOfText, "", 29}}));
}

TEST(Tokenizer, NumbersEndWhereTheRulesSay) {
    EXPECT_EQ(Tokens("1.2.3"),
              (std::vector<Token>{
                  {tkReal, "1.2", 0}, {tkPeriod, "", 3}, {tkInteger, "3", 4}, {tkEndOfText, "", 5}}));
    // The number takes the first period even with no digit after it, so "1..5" gives the real
    // "1.", a period at 2 and the integer 5 at 3.
    EXPECT_EQ(Tokens("1..5"),
              (std::vector<Token>{
                  {tkReal, "1.", 0}, {tkPeriod, "", 2}, {tkInteger, "5", 3}, {tkEndOfText, "", 4}}));
    // A signed exponent is part of the number; a sign without digits after it is not.
    EXPECT_EQ(Tokens("1E-5 2.5e+3"),
              (std::vector<Token>{{tkReal, "1E-5", 0}, {tkReal, "2.5e+3", 5}, {tkEndOfText, "", 11}}));
    // The "E" stays with the number and makes it a real although no exponent follows; scanning
    // resumes at the minus, offset 2.
    EXPECT_EQ(Tokens("1E-x"),
              (std::vector<Token>{
                  {tkReal, "1E", 0}, {tkMinus, "", 2}, {tkIdentifier, "X", 3}, {tkEndOfText, "", 4}}));
    EXPECT_EQ(Tokens("$"), (std::vector<Token>{{tkHex, "$", 0}, {tkEndOfText, "", 1}}));
}

TEST(Tokenizer, CommentsAndWhiteSpaceAreDropped) {
    // "(*)" is a whole comment: its one asterisk both opens and closes it. Otherwise the comment
    // would run to the end of the text and the scan would fail.
    EXPECT_EQ(Kinds("{ a } (* b *) (*) // c\r\nx"), (std::vector<TIfTokenKind>{tkIdentifier, tkEndOfText}));
    EXPECT_EQ(Tokens("x // c\n\ny"),
              (std::vector<Token>{{tkIdentifier, "X", 0}, {tkIdentifier, "Y", 8}, {tkEndOfText, "", 9}}));
    // Bytes from 128 up are kept inside strings and comments.
    EXPECT_EQ(Tokens("{\xE9} '\xE9'"), (std::vector<Token>{{tkString, "'\xE9'", 4}, {tkEndOfText, "", 7}}));
}

TEST(Tokenizer, TextEndsAtItsFirstNul) {
    // The explicit length is needed because a view made from the bare literal would stop at the
    // NUL before the tokenizer saw it.
    EXPECT_EQ(Tokens(std::string_view("a\0b", 3)),
              (std::vector<Token>{{tkIdentifier, "A", 0}, {tkEndOfText, "", 1}}));
}

// One text that must not scan, with the cause and the byte offset expected in the result.
struct Failure {
    const char* text;
    ScanResult scan;
    uint32_t offset;
};

class TokenizerFailure : public testing::TestWithParam<Failure> {};

TEST_P(TokenizerFailure, ReportsCauseAndOffsetAndKeepsNoTokens) {
    TIfPascalParser parser;
    // Filling the parser first shows that a failed scan also discards the tokens of the earlier
    // text.
    ASSERT_TRUE(parser.Tokenize("old tokens").ok);
    const Failure& f = GetParam();
    const auto result = parser.Tokenize(f.text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.scan, f.scan);
    EXPECT_EQ(result.errorOffset, f.offset);
    EXPECT_EQ(parser.Count(), 0);
    EXPECT_EQ(parser.TokenKind(), tkEndOfText);
    EXPECT_EQ(parser.TokenPosition(), 0u);
}

// The offset is where the offending construct starts, not where the scan gave up: in "a :=
// 'abc\r\n';" it is 5, the opening quote, not 9, the line break. "x // y" fails because a line
// comment must be closed by a line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizerFailure,
    testing::Values(Failure{"x (* y", srCommentError, 2}, Failure{"x { y", srCommentError, 2},
                    Failure{"x // y", srCommentError, 2}, Failure{"a := 'abc\r\n';", srStringError, 5},
                    Failure{"'abc", srStringError, 0}, Failure{"x #65x", srCharError, 2},
                    Failure{"x !", srSyntaxError, 2}, Failure{"a | b", srSyntaxError, 2},
                    Failure{"a \x80", srSyntaxError, 2}, Failure{"a \"b\"", srSyntaxError, 2}));

TEST(Tokenizer, CursorMovesAndSeeksByPosition) {
    TIfPascalParser parser;
    EXPECT_EQ(parser.Cursor(), -1);
    EXPECT_EQ(parser.TokenKind(), tkEndOfText);
    EXPECT_EQ(parser.TokenPosition(), 0u);
    ASSERT_TRUE(parser.Tokenize("  a := bc;").ok);
    EXPECT_EQ(parser.Cursor(), 0);
    EXPECT_EQ(parser.TokenPosition(), 2u);
    // The tokens start at 2, 4, 7, 9 and 10. Seeking picks the last one that starts at or before
    // the position, so 7, the first byte of "bc", already selects it.
    parser.SeekToPosition(7); // inside "bc": the token that starts before it
    EXPECT_EQ(parser.TokenText(), "BC");
    parser.SeekToPosition(1); // before the first token
    EXPECT_EQ(parser.Cursor(), -1);
    EXPECT_EQ(parser.TokenText(), "");
    // Without a current token the position is the end-of-text token's.
    EXPECT_EQ(parser.TokenPosition(), 10u);
    parser.SeekToPosition(100);
    EXPECT_EQ(parser.TokenKind(), tkEndOfText);
    // Advancing past end-of-text leaves no current token, and advancing again changes nothing.
    parser.Advance();
    EXPECT_EQ(parser.Cursor(), -1);
    parser.Advance();
    EXPECT_EQ(parser.Cursor(), -1);
    parser.ClearTokens();
    EXPECT_EQ(parser.Count(), 0);
    EXPECT_EQ(parser.TokenPosition(), 0u);
}

TEST(Tokenizer, SecondTextReplacesTheFirst) {
    TIfPascalParser parser;
    ASSERT_TRUE(parser.Tokenize("a b c d").ok);
    ASSERT_TRUE(parser.Tokenize("x").ok);
    // The two are "X" and the end-of-text token.
    EXPECT_EQ(parser.Count(), 2);
    EXPECT_EQ(parser.TokenText(), "X");
}

TEST(TextHelpers, NameHashRotatesAndAdds) {
    EXPECT_EQ(NameHash(""), 0u);
    EXPECT_EQ(NameHash("A"), 65u);
    EXPECT_EQ(NameHash("AB"), (65u << 7) + 66u);
    // Five rotations bring the first byte round past bit 31.
    const uint32_t h4 = NameHash("ABCD");
    // In h4 the highest set bit of "A" has reached bit 27, so h4 >> 25 is 4. A plain shift by 7
    // would lose that bit; the rotation brings it back as bit 2.
    EXPECT_EQ(NameHash("ABCDE"), ((h4 << 7) | (h4 >> 25)) + 69u);
}

TEST(TextHelpers, WordsCaseAndBlanks) {
    // Only ASCII letters change. The blank after \xE9 also ends the escape, which would otherwise
    // take the following "A" as another hex digit.
    EXPECT_EQ(UpperCaseAscii("abz\xE9 AZ"), "ABZ\xE9 AZ");
    EXPECT_EQ(LowerCaseAscii("ABZ\xC9 az"), "abz\xC9 az");
    EXPECT_EQ(FirstWord("one two"), "one");
    EXPECT_EQ(FirstWord("one"), "one");
    EXPECT_EQ(DropFirstWord("one   two three"), "two three");
    EXPECT_EQ(DropFirstWord("one"), "");
    EXPECT_EQ(TrimLeadingBlanks("  x "), "x ");
}

TEST(TextHelpers, NumberReaders) {
    EXPECT_EQ(StrToIntOrMinusOne("123"), 123);
    EXPECT_EQ(StrToIntOrMinusOne("-5"), -5);
    EXPECT_EQ(StrToIntOrMinusOne("$ff"), 255);
    EXPECT_EQ(StrToIntOrMinusOne("$FFFFFFFF"), -1);
    EXPECT_EQ(StrToIntOrMinusOne("2147483647"), 2147483647);
    // 2147483648 is one more than a signed 32-bit integer holds, and $100000000 needs 33 bits.
    // None of the refused texts spells 7, so getting 7 shows that the default was used.
    EXPECT_EQ(StrToIntDef("2147483648", 7), 7);
    EXPECT_EQ(StrToIntDef("$100000000", 7), 7);
    EXPECT_EQ(StrToIntDef("12a", 7), 7);
    EXPECT_EQ(StrToIntDef("", 7), 7);
    EXPECT_EQ(StrToIntDef("$", 7), 7);
    EXPECT_EQ(StrToRealOrMinusOne("1.5e3"), 1500.0L);
    EXPECT_EQ(StrToRealOrMinusOne("1."), 1.0L);
    // The tokenizer does produce "1E" as a tkReal token, so a real token's text can still be
    // refused here, while "1." is accepted.
    EXPECT_EQ(StrToRealOrMinusOne("1E"), -1.0L);
    EXPECT_EQ(StrToRealOrMinusOne("x"), -1.0L);
}

} // namespace
} // namespace corvane::script
