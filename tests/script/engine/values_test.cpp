/*
 * Builds script values of the built-in and a few test-made types, pushes them through assignment,
 * conversion, operators, references and packed arrays, and checks both the returned error code and
 * what the destination holds afterwards. Every test starts from its own type list with the
 * built-ins registered, because the test framework constructs a new fixture for each one. Type
 * records are compared by address throughout, so the tests rely on equal types being the same
 * record. Many checks come in pairs: the first makes a call, the second proves that a refused call
 * left its target alone or that a copy is independent of its source.
 */
#include "script/engine/Arrays.h"
#include "script/engine/Errors.h"
#include "script/engine/ifs_var.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace corvane::script {
namespace {

class Values : public testing::Test {
protected:
    Values() { types.RegisterBuiltins(); }
    // Find may hand back an alias record, as it does for INTEGER, so this resolves it to the real
    // type. Tests that need the alias itself call types.Find directly.
    TTypeRec* T(const char* name) { return ResolveAlias(types.Find(name)); }
    // The number goes through WriteInteger into a value of the named type. A test that wants raw
    // contents sets v.i itself afterwards.
    TIfVariantPtr Int(const char* type, int64_t v) {
        auto value = NewValue(T(type));
        WriteInteger(value.get(), v);
        return value;
    }
    TIfVariantPtr Text(const std::string& s) {
        auto value = NewValue(types.StringType());
        WriteText(value.get(), s);
        return value;
    }
    TIfVariantPtr Real(const char* type, long double v) {
        auto value = NewValue(T(type));
        WriteReal(value.get(), v);
        return value;
    }
    // Values refer to type records obtained from this list. They are locals of the test bodies, so
    // they are destroyed before the fixture and its list.
    TTypeList types;
};

TEST_F(Values, BuiltinTypesAndAnonymousSharing) {
    EXPECT_EQ(T("INTEGER"), types.LongIntType());
    EXPECT_EQ(types.Find("INTEGER")->kind, TypeKind::Alias);
    EXPECT_EQ(types.Add("BYTE", TypeKind::Byte), nullptr); // the name is taken
    // An unnamed array type is identified by its element type, so asking twice must give one
    // record. Without that sharing, the address comparisons used for types would call two
    // identical array types different.
    TTypeRec* a = types.Add("", TypeKind::Array, TTypeList::Extra(T("BYTE")));
    TTypeRec* b = types.Add("", TypeKind::Array, TTypeList::Extra(T("BYTE")));
    EXPECT_EQ(a, b);
    // With no element type given, the request resolves to the shared array-of-anything type rather
    // than to a new record.
    EXPECT_EQ(types.Add("", TypeKind::Array), types.ArrayOfAnythingType());
    EXPECT_EQ(types.Add("", TypeKind::Boolean), types.BooleanType());
    EXPECT_EQ(types.At(0)->name, "BYTE");
    EXPECT_EQ(types.TObjectType()->name, "TOBJECT");
}

TEST_F(Values, IntegerAssignmentWrapsToTheDestinationWidth) {
    struct Case {
        const char* type;
        int64_t value;
        int64_t stored;
    };
    // The stored number is the source cut to the destination's bits and reread with its sign: 300
    // - 256 = 44 in a BYTE, 200 - 256 = -56 in a SHORTINT, 40000 - 65536 = -25536 in a SMALLINT.
    for (const Case& c : {Case{"BYTE", 300, 44}, Case{"WORD", -1, 65535}, Case{"SHORTINT", 200, -56},
                          Case{"SMALLINT", 40000, -25536}, Case{"CARDINAL", -1, 4294967295},
                          Case{"LONGINT", 4294967295, -1}}) {
        auto dest = NewValue(T(c.type));
        auto wide = Int("LONGINT", 0);
        wide->v.i = c.value; // wider than a LONGINT holds, as a CARDINAL source would be
        EXPECT_EQ(AssignValue(dest.get(), wide.get()), ENoError) << c.type;
        EXPECT_EQ(ReadInteger(dest.get()), c.stored) << c.type;
    }
}

TEST_F(Values, AssignmentRefusesMismatchedKindsAndKeepsTheDestination) {
    auto i = Int("LONGINT", 5);
    // Integers widen to reals (see the REAL case below), but a real is not cut down to an integer
    // implicitly. The refusal must also leave the 5 in place.
    EXPECT_EQ(AssignValue(i.get(), Real("EXTENDED", 2.5).get()), ETypeMismatch);
    EXPECT_EQ(ReadInteger(i.get()), 5);
    EXPECT_EQ(AssignValue(i.get(), Text("5").get()), ETypeMismatch);
    auto s = Text("keep");
    EXPECT_EQ(AssignValue(s.get(), Int("LONGINT", 5).get()), ETypeMismatch);
    EXPECT_EQ(s->text, "keep");
    auto c = NewValue(T("CHAR"));
    // Length decides here: a string fits a CHAR when it holds one character, so "ab" is refused
    // and "a" accepted. The other direction, CHAR to string, works as well.
    EXPECT_EQ(AssignValue(c.get(), Text("ab").get()), ETypeMismatch);
    EXPECT_EQ(AssignValue(c.get(), Text("a").get()), ENoError);
    EXPECT_EQ(AssignValue(s.get(), c.get()), ENoError);
    EXPECT_EQ(s->text, "a");
    auto r = NewValue(T("REAL"));
    EXPECT_EQ(AssignValue(r.get(), Int("LONGINT", 2).get()), ENoError);
    EXPECT_EQ(ReadReal(r.get()), 2.0L);
    auto b = NewValue(types.BooleanType());
    EXPECT_EQ(AssignValue(b.get(), i.get()), ETypeMismatch);
}

TEST_F(Values, RealFormatsKeepTheirPrecision) {
    EXPECT_EQ(ReadReal(Real("REAL", 0.1L).get()), Real48ToExtended(Real("REAL", 0.1L)->v.real48));
    // The smallest and largest REALs too: a REAL's value written from a double moves its bits.
    for (long double x : {0.0L, 1.0L, -2.5L, std::ldexp(1.0L, 100), -std::ldexp(3.0L, -70), 123456.75L,
                          std::ldexp(1.0L, -128), -std::ldexp(2 - std::ldexp(1.0L, -39), 126)}) {
        // Each x fits a REAL's 39 fraction bits exactly, so the round trip is compared for
        // equality, not closeness.
        uint8_t bytes[6];
        ExtendedToReal48(x, bytes);
        EXPECT_EQ(Real48ToExtended(bytes), x);
        EXPECT_EQ(Real48ToDouble(bytes), x);
        uint8_t fromDouble[6];
        DoubleToReal48(static_cast<double>(x), fromDouble);
        // Comparing the bytes is stricter than comparing the decoded values: both encoders have to
        // produce the same six bytes.
        EXPECT_EQ(std::memcmp(fromDouble, bytes, 6), 0) << static_cast<double>(x);
    }
    // 0.1 has no exact binary form. Near 0.1 the step between REALs is 2^-43, so the rounding
    // error is at most 2^-44, about 6e-14, well inside the tolerance.
    EXPECT_NEAR(static_cast<double>(ReadReal(Real("REAL", 0.1L).get())), 0.1, 1e-12);
    EXPECT_EQ(ReadReal(Real("SINGLE", 0.1L).get()), static_cast<long double>(0.1f));
    EXPECT_EQ(ReadReal(Real("DOUBLE", 0.1L).get()), static_cast<long double>(0.1));
    EXPECT_EQ(ReadReal(Real("COMP", 2.5L).get()), 2.0L); // rounds to nearest even
    EXPECT_EQ(ReadReal(Real("COMP", 3.5L).get()), 4.0L);
}

// A REAL keeps 39 fraction bits: ties go to the even neighbour, a carry moves the exponent,
// what is too large saturates and what is too small (or NaN) becomes zero; stored or only
// rounded, from an extended value or a double.
TEST_F(Values, RealRoundsToTheNearestSixByteValue) {
    const auto two = [](int e) { return std::ldexp(1.0L, e); };
    // All 39 fraction bits set at the top exponent, 126. Larger magnitudes, infinity included,
    // saturate to this value with their sign kept.
    const long double largest = (2 - two(-39)) * two(126);
    // Pairs of input and expected REAL. Above 1 the step is 2^-39, so 1 + 2^-40 is a tie and falls
    // to the even 1, while 1 + 3 * 2^-40 lies between 1 + 2^-39 and 1 + 2^-38 and rises to the
    // latter, which is even. Adding 2^-62 breaks the tie upwards. 2 - 2^-41 is a quarter step
    // below 2, so it carries into the next exponent.
    const std::vector<std::pair<long double, long double>> cases = {
        {1 + two(-40), 1},
        {1 + 3 * two(-40), 1 + two(-38)},
        {1 + two(-40) + two(-62), 1 + two(-39)},
        {-(1 + two(-40) + two(-62)), -(1 + two(-39))},
        {2 - two(-41), 2},
        {two(200), largest},
        {-std::numeric_limits<long double>::infinity(), -largest},
        {two(-140), 0},
        {two(-1074), 0},
        {two(-128) * (1 - two(-45)), two(-128)},
        {std::numeric_limits<long double>::quiet_NaN(), 0},
    };
    for (const auto& [value, expected] : cases) {
        uint8_t bytes[6];
        ExtendedToReal48(value, bytes);
        EXPECT_EQ(Real48ToExtended(bytes), expected) << static_cast<double>(value);
        EXPECT_EQ(RoundToReal48(value), expected) << static_cast<double>(value);
        // From a double, where the value is one.
        const auto asDouble = static_cast<double>(value);
        // An input such as 1 + 2^-40 + 2^-62 loses its last bit as a double and turns into a plain
        // tie with another answer, so it is skipped here. NaN compares unequal to itself and needs
        // its own test to stay in.
        if (asDouble != value && !std::isnan(value)) continue;
        uint8_t fromDouble[6];
        DoubleToReal48(asDouble, fromDouble);
        EXPECT_EQ(Real48ToDouble(fromDouble), expected) << asDouble;
    }
}

// Rounding through the nearest double gives what rounding on the extended value's own bits
// gives: on random values around the REAL's range, and on values just off a tie between two
// REALs, where the double lands on the tie.
TEST_F(Values, RealRoundingThroughADoubleAgreesWithTheBits) {
    // The fixed seed gives the same sequence on every run, so the k printed on failure identifies
    // a repeatable case.
    std::mt19937_64 random(48);
    // With the top bit of the mantissa set, dividing by 2^63 gives a number in [1, 2), which is
    // then scaled by 2^exponent.
    const auto extended = [](bool negative, int exponent, uint64_t mantissa) {
        return (negative ? -1 : 1) * std::ldexp(static_cast<long double>(mantissa), exponent - 63);
    };
    // Compares the two routes: rounding alone, and encoding to six bytes followed by decoding.
    const auto agrees = [](long double value) {
        uint8_t bytes[6];
        ExtendedToReal48(value, bytes);
        return RoundToReal48(value) == Real48ToExtended(bytes);
    };
    // A REAL keeps 40 of the 64 mantissa bits, the leading one and 39 fraction bits, and drops the
    // low 24. Half of the dropped range is 2^23, which makes that bit alone an exact tie.
    const uint64_t top = uint64_t{1} << 63, tie = uint64_t{1} << 23;
    for (int k = 0; k < 200000; ++k) {
        const bool negative = random() & 1;
        // Runs from -150 to 149, past both ends of the REAL range, so underflow to zero and
        // saturation are exercised too.
        const int exponent = static_cast<int>(random() % 300) - 150;
        const uint64_t mantissa = random() | top;
        ASSERT_TRUE(agrees(extended(negative, exponent, mantissa))) << k;
        // On a tie, a little above and below it: the bits a double drops decide.
        const uint64_t onTie = (mantissa & ~((tie << 1) - 1)) | tie;
        // A double drops 11 of the 64 mantissa bits, so a nudge of 1 to 1024 is at most half its
        // step and rounds back onto the tie. The direction of the nudge is then lost in the
        // double, and rounding has to recover it from the extended value.
        const uint64_t nudge = random() % 1024 + 1;
        for (uint64_t m : {onTie, onTie + nudge, onTie - nudge, onTie | ((tie << 1) - 1)})
            ASSERT_TRUE(agrees(extended(negative, exponent, m))) << k << ' ' << m;
    }
}

TEST_F(Values, AccessorsIgnoreOtherKinds) {
    auto s = Text("x");
    // Reading a kind that does not apply yields zero or false instead of an error, so callers
    // cannot tell a mismatch from a real zero by the result.
    EXPECT_EQ(ReadInteger(s.get()), 0);
    EXPECT_EQ(ReadReal(s.get()), 0.0L);
    EXPECT_FALSE(ReadBoolean(s.get()));
    WriteInteger(s.get(), 5);
    WriteBoolean(s.get(), true);
    EXPECT_EQ(s->text, "x");
    auto i = Int("LONGINT", 3);
    std::string out = "unchanged";
    // On a mismatch the output string is left as it was, not cleared. Callers must not take an
    // untouched string for text that was read.
    ReadText(i.get(), out);
    EXPECT_EQ(out, "unchanged");
    WriteText(i.get(), "no");
    EXPECT_EQ(ReadInteger(i.get()), 3);
    EXPECT_FALSE(NegateValue(s.get()));
    EXPECT_FALSE(NotValue(s.get()));
    auto b = Int("BYTE", 1);
    // The result wraps in the value's own width: -1 stored in a BYTE reads back as 255.
    EXPECT_TRUE(NegateValue(b.get()));
    EXPECT_EQ(ReadInteger(b.get()), 255);
    EXPECT_TRUE(NotValue(b.get()));
    EXPECT_EQ(ReadInteger(b.get()), 0);
}

TEST_F(Values, ReferencesAreFollowedAndKeepTheirTargetAlive) {
    auto target = Int("LONGINT", 7);
    // Reads and writes on the reference act on its target, so the 9 written through ref below
    // shows up in target.
    auto ref = MakeReference(target.get(), types.VarType());
    EXPECT_EQ(FollowReference(ref.get()), target.get());
    WriteInteger(ref.get(), 9);
    EXPECT_EQ(ReadInteger(target.get()), 9);
    // Kept because target forgets the address on reset. It may be used only while ref still holds
    // the value alive, so the orphaned check has to come before ref.reset().
    TIfVariant* raw = target.get();
    target.reset(); // still referenced: freed when the reference goes
    EXPECT_EQ(ReadInteger(ref.get()), 9);
    EXPECT_TRUE(raw->orphaned);
    ref.reset();
    auto untyped = NewValue(types.VarType());
    // A reference slot without a target ends the chain at itself, so callers get a usable value
    // and not null.
    EXPECT_EQ(FollowReference(untyped.get()), untyped.get());
}

TEST_F(Values, RecordsAndArraysCopyDeeply) {
    TTypeList::Extra extra;
    // The record layout is held through a unique_ptr, so the Extra has to be moved into Add.
    extra.record = std::make_unique<TIFSRecordType>();
    extra.record->fields.push_back({"A", NameHash("A"), types.LongIntType()});
    extra.record->fields.push_back({"S", NameHash("S"), types.StringType()});
    TTypeRec* rec = types.Add("TREC", TypeKind::Record, std::move(extra));
    auto r1 = NewValue(rec);
    // NewValue creates one item per field, in declaration order, which is why the items can be
    // indexed straight away.
    ASSERT_EQ(r1->items.size(), 2u);
    WriteInteger(r1->items[0].get(), 4);
    WriteText(r1->items[1].get(), "x");
    auto r2 = NewValue(rec);
    EXPECT_EQ(AssignValue(r2.get(), r1.get()), ENoError);
    // Changing the copy and then reading the original shows that the items were duplicated, not
    // shared.
    WriteInteger(r2->items[0].get(), 5);
    EXPECT_EQ(ReadInteger(r1->items[0].get()), 4);
    EXPECT_EQ(r2->items[1]->text, "x");
    // The Extra is built in a lambda called on the spot. This record type has no fields, and
    // assigning a TREC to it must be refused.
    auto other = NewValue(types.Add("TOTHER", TypeKind::Record, [] {
        TTypeList::Extra e;
        e.record = std::make_unique<TIFSRecordType>();
        return e;
    }()));
    EXPECT_EQ(AssignValue(other.get(), r1.get()), ETypeMismatch);

    TTypeRec* bytes = types.Add("", TypeKind::Array, TTypeList::Extra(T("BYTE")));
    TTypeRec* strings = types.Add("", TypeKind::Array, TTypeList::Extra(types.StringType()));
    auto a = NewValue(bytes);
    AppendElement(*a, Int("BYTE", 1));
    AppendElement(*a, Int("BYTE", 2));
    auto copy = NewValue(bytes);
    EXPECT_EQ(AssignValue(copy.get(), a.get()), ENoError);
    // The pin returned here is a temporary that lasts to the end of the statement, so the write
    // has reached the array before the next line reads.
    WriteInteger(ElementValue(*copy, 0).Get(), 9);
    EXPECT_EQ(ReadInteger(ElementValue(*a, 0).Get()), 1);
    auto s = NewValue(strings);
    AppendElement(*s, Text("keep"));
    // A BYTE does not convert to a string, so the whole assignment fails and the old element must
    // survive.
    EXPECT_EQ(AssignValue(s.get(), a.get()), ETypeMismatch);
    ASSERT_EQ(ElementCount(*s), 1u);
    EXPECT_EQ(ElementValue(*s, 0).Get()->text, "keep");
    // An untyped slot takes the source's type and a copy of it.
    auto slot = NewValue(types.VarType());
    EXPECT_EQ(AssignValue(slot.get(), a.get()), ENoError);
    EXPECT_EQ(slot->type, bytes);
    EXPECT_EQ(ElementCount(*slot), 2u);
}

TEST_F(Values, PlainArraysPackEachElementInItsTypesBytes) {
    TTypeList::Extra colors;
    // Ordinals up to 299 do not fit one byte, so elements of this enum are expected to take two.
    colors.enumHigh = 299;
    TTypeRec* wideEnum = types.Add("TWIDE", TypeKind::Enum, std::move(colors));
    // A plainSize of 0 marks arrays that do not pack their elements, as the string, VARIANT and
    // array-of-anything checks show.
    auto size = [&](TTypeRec* element) {
        return static_cast<int>(types.Add("", TypeKind::Array, TTypeList::Extra(element))->plainSize);
    };
    EXPECT_EQ(size(T("BYTE")), 1);
    EXPECT_EQ(size(T("CHAR")), 1);
    EXPECT_EQ(size(types.BooleanType()), 1);
    EXPECT_EQ(size(T("SMALLINT")), 2);
    EXPECT_EQ(size(wideEnum), 2);
    // Passes the alias unresolved on purpose: the element size must come from the LONGINT behind
    // it.
    EXPECT_EQ(size(types.Find("INTEGER")), 4);
    EXPECT_EQ(size(T("SINGLE")), 4);
    EXPECT_EQ(size(T("REAL")), 6);
    EXPECT_EQ(size(T("COMP")), 8);
    EXPECT_EQ(size(types.StringType()), 0);
    EXPECT_EQ(size(T("VARIANT")), 0);
    EXPECT_EQ(types.ArrayOfAnythingType()->plainSize, 0);

    // Each kind's extremes come back as they went in.
    struct Case {
        const char* type;
        long double value;
    };
    for (const Case& c : {Case{"SHORTINT", -128}, Case{"SMALLINT", -32768}, Case{"WORD", 65535},
                          Case{"CARDINAL", 4294967295.0L}, Case{"LONGINT", -2147483648.0L},
                          Case{"COMP", -9223372036854775807.0L - 1}, Case{"SINGLE", 0.1L},
                          Case{"DOUBLE", 1e300L}, Case{"EXTENDED", 1.0L / 3}, Case{"REAL", -0.1L}}) {
        auto array = NewValue(types.Add("", TypeKind::Array, TTypeList::Extra(T(c.type))));
        auto element = NewValue(T(c.type));
        if (IsIntegerKind(element->Kind()))
            WriteInteger(element.get(), static_cast<int64_t>(c.value));
        else
            WriteReal(element.get(), c.value);
        // Taken after the write, so it already has the type's own rounding (0.1 as a SINGLE, for
        // example), and before the element is moved away.
        const long double expected = ReadReal(element.get());
        AppendElement(*array, std::move(element));
        // Growing must keep element 0 intact and zero the new ones; the two checks below cover
        // both.
        ResizeArray(*array, 3, nullptr);
        EXPECT_EQ(ReadReal(ElementValue(*array, 0).Get()), expected) << c.type;
        EXPECT_EQ(ReadReal(ElementValue(*array, 2).Get()), 0.0L) << c.type;
    }
}

// A lent element is the element until nothing pins it; dropping it from its array cuts it loose.
TEST_F(Values, LentElementsFollowTheirArray) {
    TTypeRec* longs = types.Add("", TypeKind::Array, TTypeList::Extra(types.LongIntType()));
    auto a = NewValue(longs);
    ResizeArray(*a, 3, nullptr);
    // Looks at an element without going through ElementValue, so the checks do not add a pin of
    // their own to what is being tested.
    auto read = [](TIfVariant& array, size_t i) { return ReadPlainElement(array, i, TypeKind::LongInt).i; };
    {
        // The braces set how long this pin lives. Everything up to the closing one runs while
        // element 1 is lent out.
        TValuePin held = ElementValue(*a, 1);
        EXPECT_EQ(ElementValue(*a, 1).Get(), held.Get()); // one stand-in per element
        WriteInteger(held.Get(), 5);
        EXPECT_EQ(read(*a, 1), 5);
        // The clone must contain the 5 written through the pin, yet lend nothing itself: the pin
        // stays tied to the original array.
        auto copy = CloneValue(*a);
        EXPECT_EQ(read(*copy, 1), 5);
        EXPECT_FALSE(copy->lending);
        ResizeArray(*a, 10, nullptr); // growing keeps it
        WriteInteger(held.Get(), 6);
        EXPECT_EQ(read(*a, 1), 6);
        // Once the move is done the lent element belongs to moved, so writes through held must
        // arrive there and a must report that it lends nothing.
        auto moved = NewValue(longs);
        *moved = std::move(*a); // so does moving the array
        WriteInteger(held.Get(), 7);
        EXPECT_EQ(read(*moved, 1), 7);
        EXPECT_FALSE(a->lending);
        // Shrinking to one element drops element 1 while it is pinned. Growing back creates a
        // fresh zero at that index with no tie to held, so the 8 written next stays in held alone.
        ResizeArray(*moved, 1, nullptr);
        ResizeArray(*moved, 3, nullptr);
        WriteInteger(held.Get(), 8); // cut loose: the write is lost
        EXPECT_EQ(ReadInteger(held.Get()), 8);
        EXPECT_EQ(read(*moved, 1), 0);
        EXPECT_FALSE(moved->lending);
    }
    {
        // Array a was emptied by the move above and must still accept a new size.
        ResizeArray(*a, 1, nullptr);
        TValuePin held = ElementValue(*a, 0);
        a.reset(); // the array goes first: the element lives on alone
        WriteInteger(held.Get(), 9);
        EXPECT_EQ(ReadInteger(held.Get()), 9);
    }
    auto b = NewValue(longs);
    ResizeArray(*b, 2, nullptr);
    WriteInteger(ElementValue(*b, 1).Get(), 4); // written back when the pin lets go
    EXPECT_EQ(read(*b, 1), 4);
    EXPECT_FALSE(b->lending);
}

TEST_F(Values, ArrayAssignmentConvertsEveryElementOrNone) {
    auto array = [&](const char* type, std::initializer_list<int64_t> values) {
        auto a = NewValue(types.Add("", TypeKind::Array, TTypeList::Extra(T(type))));
        for (int64_t v : values)
            AppendElement(*a, Int(type, v));
        return a;
    };
    // Starts with one element so that the count of 2 below proves the assignment replaced the
    // contents and did not append.
    auto bytes = array("BYTE", {7});
    EXPECT_EQ(AssignValue(bytes.get(), array("LONGINT", {300, -1}).get()), ENoError);
    ASSERT_EQ(ElementCount(*bytes), 2u);
    EXPECT_EQ(ReadInteger(ElementValue(*bytes, 0).Get()), 44);
    EXPECT_EQ(ReadInteger(ElementValue(*bytes, 1).Get()), 255);
    auto doubles = NewValue(types.Add("", TypeKind::Array, TTypeList::Extra(T("DOUBLE"))));
    EXPECT_EQ(AssignValue(doubles.get(), bytes.get()), ENoError);
    EXPECT_EQ(ReadReal(ElementValue(*doubles, 1).Get()), 255.0L);
    // DOUBLE to BYTE is refused even though 44 and 255 would fit. The kinds decide, not the
    // numbers, and bytes keeps its elements.
    EXPECT_EQ(AssignValue(bytes.get(), doubles.get()), ETypeMismatch);
    EXPECT_EQ(ReadInteger(ElementValue(*bytes, 0).Get()), 44);
    auto any = NewValue(types.ArrayOfAnythingType());
    EXPECT_EQ(AssignValue(any.get(), bytes.get()), ENoError);
    // In an array of anything each element carries its own type, so the copied bytes are still
    // BYTE and can be assigned back below.
    EXPECT_EQ(ElementValue(*any, 1).Get()->type, T("BYTE"));
    EXPECT_EQ(AssignValue(bytes.get(), any.get()), ENoError);
    EXPECT_EQ(ElementCount(*bytes), 2u);
}

TEST_F(Values, VariantsHoldACopyOfAnyValue) {
    auto v = NewValue(T("VARIANT"));
    EXPECT_EQ(AssignValue(v.get(), Int("LONGINT", 5).get()), ENoError);
    // A second assignment replaces the content along with its kind, from LONGINT to string.
    EXPECT_EQ(AssignValue(v.get(), Text("x").get()), ENoError);
    ASSERT_TRUE(v->content);
    EXPECT_EQ(v->content->Kind(), TypeKind::String);
    auto s = NewValue(types.StringType());
    // A VARIANT as the source is unwrapped first, so the string receives the text it holds.
    EXPECT_EQ(AssignValue(s.get(), v.get()), ENoError);
    EXPECT_EQ(s->text, "x");
    auto empty = NewValue(T("VARIANT"));
    auto i = NewValue(types.LongIntType());
    // An empty VARIANT has its own error code, distinct from a type mismatch.
    EXPECT_EQ(AssignValue(i.get(), empty.get()), EVariantIsNil);
    auto nil = NewValue(types.NilType());
    // Assigning nil is how a VARIANT is emptied; afterwards its content pointer is null.
    EXPECT_EQ(AssignValue(v.get(), nil.get()), ENoError);
    EXPECT_FALSE(v->content);
}

TEST_F(Values, ConvertForParameterRetypesOrRefuses) {
    auto i = Int("LONGINT", 300);
    // Conversion happens in place: the value changes both type and contents, here from LONGINT 300
    // to BYTE 44.
    EXPECT_TRUE(ConvertForParameter(*i, T("BYTE")));
    EXPECT_EQ(i->type, T("BYTE"));
    EXPECT_EQ(ReadInteger(i.get()), 44);
    auto s = Text("abc");
    EXPECT_FALSE(ConvertForParameter(*s, types.LongIntType()));
    auto a = NewValue(types.Add("", TypeKind::Array, TTypeList::Extra(T("BYTE"))));
    EXPECT_TRUE(ConvertForParameter(*a, types.ArrayOfAnythingType()));
    // Passing to an array-of-anything parameter succeeds without retyping the argument, whose
    // element type is still BYTE.
    EXPECT_EQ(a->type->ext, T("BYTE"));
}

struct OpCase {
    const char* left;
    int64_t l;
    TOperation op;
    int64_t r;
    int64_t result; // the integer result, or the BOOLEAN outcome of a comparison
};

TEST_F(Values, IntegerOperatorsWrapInTheLeftWidth) {
    // The result is cut to the left operand's type: 60000 + 10000 = 70000, less 65536, is 4464.
    // Division truncates toward zero, so -7 div 2 is -3 with remainder -1. Shr works on the
    // unsigned bits, turning -8 into 4294967288 / 2 = 2147483644, and a count of 33 acts as 1. In
    // the BYTE comparison the right 300 is narrowed to 44 before the test, so the two are equal.
    for (const OpCase& c : {
             OpCase{"WORD", 60000, TOperation::Add, 10000, 4464},
             OpCase{"LONGINT", 2147483647, TOperation::Add, 1, -2147483648LL},
             OpCase{"LONGINT", -7, TOperation::IntDiv, 2, -3},
             OpCase{"LONGINT", -7, TOperation::Mod, 2, -1},
             OpCase{"LONGINT", -2147483648LL, TOperation::IntDiv, -1, -2147483648LL},
             OpCase{"CARDINAL", 4294967295LL, TOperation::IntDiv, 2, 2147483647},
             OpCase{"BYTE", 1, TOperation::Shl, 9, 0},
             OpCase{"LONGINT", -8, TOperation::Shr, 1, 2147483644},
             OpCase{"BYTE", 200, TOperation::Shr, 33, 100},
             OpCase{"LONGINT", 12, TOperation::And, 10, 8},
             OpCase{"LONGINT", 12, TOperation::Xor, 10, 6},
             OpCase{"BYTE", 44, TOperation::Equal, 300, 1},
             OpCase{"LONGINT", 3, TOperation::Greater, 2, 1},
             OpCase{"LONGINT", 3, TOperation::LessEqual, 2, 0},
         }) {
        auto l = Int(c.left, c.l);
        auto r = Int("LONGINT", c.r);
        EXPECT_EQ(OperateValue(types, *l, r.get(), c.op), ENoError) << c.left << " " << c.l;
        // OperateValue stores its result over the left operand, so after a comparison the value
        // has become a BOOLEAN and must be read as one.
        if (l->Kind() == TypeKind::Boolean)
            EXPECT_EQ(ReadBoolean(l.get()), c.result != 0) << c.l;
        else
            EXPECT_EQ(ReadInteger(l.get()), c.result) << c.left << " " << c.l;
    }
}

TEST_F(Values, OperatorErrors) {
    auto zero = Int("LONGINT", 0);
    EXPECT_EQ(OperateValue(types, *Int("LONGINT", 1), zero.get(), TOperation::IntDiv), EDivideByZero);
    EXPECT_EQ(OperateValue(types, *Int("LONGINT", 1), zero.get(), TOperation::Mod), EDivideByZero);
    // Real division by zero is reported as an error too and does not produce an infinity.
    EXPECT_EQ(OperateValue(types, *Real("EXTENDED", 1), zero.get(), TOperation::Divide), EDivideByZero);
    EXPECT_EQ(OperateValue(types, *Text("n="), Int("LONGINT", 5).get(), TOperation::Add), ETypeMismatch);
    EXPECT_EQ(OperateValue(types, *Real("EXTENDED", 1), Int("LONGINT", 2).get(), TOperation::IntDiv),
              ETypeMismatch);
    EXPECT_EQ(OperateValue(types, *Text("a"), Text("b").get(), TOperation::Subtract), ETypeMismatch);
    auto empty = NewValue(T("VARIANT"));
    EXPECT_EQ(OperateValue(types, *Int("LONGINT", 1), empty.get(), TOperation::Add), EVariantIsNil);
    auto v = NewValue(T("VARIANT"));
    EXPECT_EQ(AssignValue(v.get(), Int("LONGINT", 1).get()), ENoError);
    // Ordering is refused for a VARIANT even when it holds a comparable number; equality between
    // variants does work, as the next test shows.
    EXPECT_EQ(OperateValue(types, *v, Int("LONGINT", 1).get(), TOperation::Less), ETypeMismatch);
}

TEST_F(Values, MixedAndTextOperators) {
    auto i = Int("LONGINT", 7);
    // Divide on two integers gives a real, so the left value is retyped to EXTENDED.
    EXPECT_EQ(OperateValue(types, *i, Int("LONGINT", 2).get(), TOperation::Divide), ENoError);
    EXPECT_EQ(i->type, types.ExtendedType());
    EXPECT_EQ(ReadReal(i.get()), 3.5L);
    auto j = Int("LONGINT", 1);
    EXPECT_EQ(OperateValue(types, *j, Real("EXTENDED", 0.5).get(), TOperation::Add), ENoError);
    EXPECT_EQ(ReadReal(j.get()), 1.5L);
    auto c = NewValue(T("CHAR"));
    // A CHAR keeps its character code in v.i. Adding a string to it turns the value into a string.
    c->v.i = 'a';
    EXPECT_EQ(OperateValue(types, *c, Text("bc").get(), TOperation::Add), ENoError);
    EXPECT_EQ(c->text, "abc");
    auto s = Text("B");
    EXPECT_EQ(OperateValue(types, *s, Text("a").get(), TOperation::Less), ENoError);
    EXPECT_TRUE(ReadBoolean(s.get()));
    auto prefix = Text("ab");
    EXPECT_EQ(OperateValue(types, *prefix, Text("abc").get(), TOperation::Less), ENoError);
    EXPECT_TRUE(ReadBoolean(prefix.get()));
    // Characters compare as unsigned bytes: 0xE9 is 233, above 'a' at 97. As a signed char it
    // would be -23 and sort below.
    auto high = Text("\xE9");
    EXPECT_EQ(OperateValue(types, *high, Text("a").get(), TOperation::Greater), ENoError);
    EXPECT_TRUE(ReadBoolean(high.get()));
    auto ch = NewValue(T("CHAR"));
    ch->v.i = 'x';
    // A CHAR can be joined to a string, but comparing it with the two-character "xy" is a type
    // mismatch and not simply false.
    EXPECT_EQ(OperateValue(types, *ch, Text("xy").get(), TOperation::Equal), ETypeMismatch);
    auto v1 = NewValue(T("VARIANT")), v2 = NewValue(T("VARIANT"));
    EXPECT_EQ(AssignValue(v1.get(), Int("LONGINT", 3).get()), ENoError);
    EXPECT_EQ(AssignValue(v2.get(), Int("BYTE", 3).get()), ENoError);
    // The contents are compared by number, so a LONGINT 3 equals a BYTE 3. The outcome then
    // replaces what v1 held.
    EXPECT_EQ(OperateValue(types, *v1, v2.get(), TOperation::Equal), ENoError);
    EXPECT_TRUE(ReadBoolean(v1.get()));
}

} // namespace
} // namespace corvane::script
