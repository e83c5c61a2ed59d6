/*
 * Gives script values their life cycle, their number formats and their assignment rules. NewValue
 * builds a value from its type, and pins decide when it dies: a value dropped while pinned is only
 * marked, and the last unpin frees it, its memory going to a free list kept per thread. The
 * accessors that take a value pointer first follow references to the variable meant, then act only
 * if its kind fits. AssignValue builds on them: it unwraps variants, asks KindsCompatible for a
 * coarse verdict, then applies the finer rule of the destination's kind, recursing through records
 * and cloning where contents must not be shared.
 */
#include "script/engine/ifs_var.h"

#include "script/engine/Arrays.h"
#include "script/engine/Errors.h"
#include "script/engine/Procedures.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace corvane::script {

// ---------------------------------------------------------------------------------------------
// Values

namespace {

// Appends a record's fields to whatever `items` holds, so the value must be new or just cleared.
// Fields that are records build their own fields through NewValue in turn.
void InitValue(TIfVariant& value, TTypeRec* type) {
    value.type = ResolveAlias(type);
    if (value.type->kind == TypeKind::Record)
        for (const TIFSRecordField& f : value.type->record->fields)
            value.items.push_back(NewValue(f.type));
}

} // namespace

namespace {

// Freed values kept for reuse, linked through their own memory. Sanitizer builds skip it so
// that a use after free is still caught.
struct FreeBlock {
    // Overlays the first bytes of a destroyed value; nothing of that value may be read once it is
    // on the list.
    FreeBlock* next;
};
// Caps what each thread hoards after a large structure is dropped; blocks beyond it go back to the
// global heap.
constexpr size_t kMaxFreeBlocks = 4096;
// Per thread, so no lock is needed: a block joins the list of the thread that frees it, whichever
// thread allocated it.
thread_local FreeBlock* t_freeBlocks = nullptr;
thread_local size_t t_freeCount = 0;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif

} // namespace

void* TIfVariant::operator new(size_t size) {
    // The size test matches the one in operator delete, so each listed block is exactly one
    // TIfVariant long. A request of another size goes to the global heap.
    if (kRecycle && size == sizeof(TIfVariant) && t_freeBlocks) {
        FreeBlock* block = t_freeBlocks;
        t_freeBlocks = block->next;
        --t_freeCount;
        return block;
    }
    return ::operator new(size);
}

void TIfVariant::operator delete(void* memory, size_t size) noexcept {
    if (kRecycle && size == sizeof(TIfVariant) && t_freeCount < kMaxFreeBlocks) {
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = t_freeBlocks;
        t_freeBlocks = block;
        ++t_freeCount;
        return;
    }
    ::operator delete(memory);
}

// Also runs for the elements, fields and variant contents a value owns, since they are held by
// TIfVariantPtr. A pinned element therefore outlives its array, marked as orphaned until
// UnpinValue brings its count to 0 and calls LetGo.
void TIfVariantDeleter::operator()(TIfVariant* value) const noexcept {
    if (value->pins > 0)
        value->orphaned = true;
    else
        delete value;
}

// UnpinValue calls this only at a pin count of 0 and only for an orphaned or lent value, so one
// that is not orphaned must be lent.
void LetGo(TIfVariant* value) noexcept {
    if (value->orphaned)
        delete value;
    else
        ReturnLentElement(value);
}

TIfVariant::~TIfVariant() {
    // `v` is a union: `target` may be read as a pinned value only while vfHoldsPin is set.
    // Unpinning can free the target if its owner has dropped it already.
    if (flags & vfHoldsPin) UnpinValue(v.target);
    if (lending) DropLentElements(*this, 0);
}

TIfVariant& TIfVariant::operator=(TIfVariant&& other) noexcept {
    if (this == &other) return *this;
    // The old pin and the lent elements are let go before `flags` and `v` are overwritten, as they
    // are what tells which target is held.
    if (flags & vfHoldsPin) UnpinValue(v.target);
    if (lending) DropLentElements(*this, 0);
    type = other.type;
    flags = other.flags;
    text = std::move(other.text);
    v = other.v;
    items = std::move(other.items);
    content = std::move(other.content);
    // The pin moves along with the copied flag and target, so the target's count stays the same.
    // Left set here, the flag would make `other` unpin the same target a second time.
    other.flags = static_cast<uint8_t>(other.flags & ~vfHoldsPin);
    if (other.lending) MoveLentElements(other, *this);
    return *this;
}

void TIfVariant::SetTarget(TIfVariant* target) {
    // Pins the new target before releasing the old one. If both are the same orphaned value with
    // one pin, its count goes 1, 2, 1; the other order would reach 0 and free it.
    if (target) PinValue(target);
    if (flags & vfHoldsPin) UnpinValue(v.target);
    v.target = target;
    flags = static_cast<uint8_t>(target ? (flags | vfHoldsPin) : (flags & ~vfHoldsPin));
}

TIfVariantPtr NewValue(TTypeRec* type) {
    TIfVariantPtr value(new TIfVariant);
    InitValue(*value, type);
    return value;
}

void RetypeValue(TIfVariant& value, TTypeRec* type) {
    // Must come before `v` is cleared, which would lose the pointer needed to unpin the target.
    // The value's own pins are untouched, so references to it stay valid and see the new type.
    if (value.flags & vfHoldsPin) value.SetTarget(nullptr);
    if (value.lending) DropLentElements(value, 0);
    value.items.clear();
    value.content.reset();
    value.text.clear();
    value.v = TIfVariant::Storage{};
    InitValue(value, type);
}

TIfVariantPtr MakeReference(TIfVariant* value, TTypeRec* varType) {
    auto ref = NewValue(varType);
    // Binds to the end of the chain: a reference made from a reference points at the variable
    // itself, not at the one between.
    ref->SetTarget(FollowReference(value));
    return ref;
}

TIfVariantPtr CloneValue(const TIfVariant& value) {
    const TIfVariant* source = FollowReference(const_cast<TIfVariant*>(&value));
    TIfVariantPtr copy(new TIfVariant);
    // The type is set directly instead of through InitValue, which would create a record's fields
    // ahead of the cloned ones. Flags are not copied, so the copy is neither read-only nor the
    // holder of a pin; after the references are followed, a source still of kind Var has no
    // target.
    copy->type = source->type;
    copy->text = source->text;
    if (source->lending) CopyLentElements(*copy, *source);
    copy->v = source->v;
    copy->items.reserve(source->items.size());
    for (const auto& item : source->items)
        copy->items.push_back(CloneValue(*item));
    if (source->content) copy->content = CloneValue(*source->content);
    return copy;
}

// Keeps the low bits and extends them back to 64: 300 as Byte gives 44, 200 as ShortInt gives -56.
// Kinds that are not integers pass through unchanged.
int64_t WrapInteger(int64_t value, TypeKind kind) {
    switch (kind) {
    case TypeKind::Byte:
        return static_cast<uint8_t>(value);
    case TypeKind::ShortInt:
        return static_cast<int8_t>(value);
    case TypeKind::Word:
        return static_cast<uint16_t>(value);
    case TypeKind::SmallInt:
        return static_cast<int16_t>(value);
    case TypeKind::Cardinal:
        return static_cast<uint32_t>(value);
    case TypeKind::LongInt:
        return static_cast<int32_t>(value);
    default:
        return value;
    }
}

// REAL is six bytes: an exponent biased by 129 (0 for zero), then 39 fraction bits below an
// implied leading one, and the sign. Both directions work on the bits of the x87 extended
// format (a 64-bit mantissa with its leading one, a 15-bit exponent biased by 16383), or of a
// double, which holds every REAL exactly: a loop on REAL values converts at every step, and the
// library's frexp, ldexp and nearbyint took nine tenths of such a loop.
static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 extended format");

namespace {

struct ExtendedBits {
    uint64_t mantissa;
    uint16_t signAndExponent;
};

ExtendedBits BitsOf(long double value) {
    ExtendedBits bits{};
    std::memcpy(&bits.mantissa, &value, sizeof bits.mantissa);
    // The sign and exponent sit right after the eight mantissa bytes. Copying the two parts
    // separately leaves out the padding that fills up a long double.
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof bits.mantissa,
                sizeof bits.signAndExponent);
    return bits;
}

long double FromBits(uint64_t mantissa, uint16_t signAndExponent) {
    long double value = 0.0L;
    std::memcpy(&value, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof mantissa, &signAndExponent, sizeof signAndExponent);
    return value;
}

constexpr int kExtendedBias = 16383;
constexpr int kReal48Bias = 129;
constexpr int kDoubleBias = 1023;
constexpr uint64_t kReal48Fraction = (uint64_t{1} << 39) - 1;

// A REAL's parts: its biased exponent (0 for zero), its 39 fraction bits and its sign.
struct Real48Parts {
    int biased = 0;
    uint64_t fraction = 0;
    bool negative = false;
};

// Rounds to the nearest REAL, ties to even; too large (infinity too) saturates to the largest,
// too small becomes zero. `below` holds the bits below the leading one, 63 of them.
Real48Parts Real48Of(bool negative, int exponent, uint64_t below, bool infinite) {
    Real48Parts parts;
    parts.negative = negative;
    parts.biased = exponent + kReal48Bias;
    // 63 bits come in and 39 are kept, so the lowest 24 are dropped and decide the rounding.
    parts.fraction = below >> 24;
    const uint64_t rest = below & ((uint64_t{1} << 24) - 1);
    constexpr uint64_t half = uint64_t{1} << 23;
    if (rest > half || (rest == half && (parts.fraction & 1))) ++parts.fraction;
    // Rounding up a fraction of all ones carries out of its 39 bits: 1.11...1 becomes 10.0 in
    // binary, so the fraction restarts at 0 and the exponent grows by one.
    if (parts.fraction > kReal48Fraction) {
        parts.fraction = 0;
        ++parts.biased;
    }
    // Tested after the carry, so that a value just below the smallest REAL can still round up to
    // it (biased 0 becomes 1). Zero loses its sign here.
    if (parts.biased <= 0) return {};
    if (parts.biased > 255 || infinite) {
        parts.biased = 255;
        parts.fraction = kReal48Fraction;
    }
    return parts;
}

// The same from an extended value; zero, denormals (far below the smallest REAL) and NaN
// become zero.
Real48Parts Real48Of(long double value) {
    const ExtendedBits bits = BitsOf(value);
    const int exponent = bits.signAndExponent & 0x7FFF;
    // The shift drops the explicit leading one, which an infinity has set; bits left over mean
    // NaN.
    const bool infinite = exponent == 0x7FFF && (bits.mantissa << 1) == 0;
    if (!infinite && (exponent == 0 || exponent == 0x7FFF || (bits.mantissa >> 63) == 0)) return {};
    // Masks off the leading one, which a REAL only implies, and hands over the 63 bits below it.
    return Real48Of((bits.signAndExponent & 0x8000) != 0, exponent - kExtendedBias,
                    bits.mantissa & ((uint64_t{1} << 63) - 1), infinite);
}

// The same from a double, read from its bits without the x87 unit.
Real48Parts Real48Of(double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    const bool infinite = exponent == 0x7FF && fraction == 0;
    if (!infinite && (exponent == 0 || exponent == 0x7FF)) return {};
    // A double has 52 fraction bits with the leading one already implied; shifting by 11 lines
    // them up with the 63 expected.
    return Real48Of((bits >> 63) != 0, exponent - kDoubleBias, fraction << 11, infinite);
}

// A REAL as the double that holds it exactly, built from its bits.
double DoubleOf(const Real48Parts& parts) {
    if (parts.biased == 0) return 0.0;
    // Biased exponents 1 to 255 become 895 to 1149, well inside a double's normal range, so no
    // overflow or denormal can arise.
    const auto exponent = static_cast<uint64_t>(parts.biased - kReal48Bias + kDoubleBias);
    return std::bit_cast<double>(uint64_t{parts.negative} << 63 | exponent << 52 | parts.fraction << 13);
}

Real48Parts PartsOf(const uint8_t* bytes) {
    Real48Parts parts;
    parts.biased = bytes[0];
    // Byte 5 is the most significant. Its top bit is the sign, which the mask below removes from
    // the fraction.
    for (int i = 5; i >= 1; --i)
        parts.fraction = (parts.fraction << 8) | bytes[i];
    parts.fraction &= kReal48Fraction;
    parts.negative = (bytes[5] & 0x80) != 0;
    return parts;
}

void WriteParts(const Real48Parts& parts, uint8_t* bytes) {
    std::memset(bytes, 0, 6);
    // Zero is six zero bytes, whatever the sign in `parts`.
    if (parts.biased == 0) return;
    bytes[0] = static_cast<uint8_t>(parts.biased);
    // A fraction below 2^39 leaves the top bit of byte 5 free for the sign. For -1.5 the fraction
    // is 2^38, so byte 5 gets 0x40 and then 0xC0 with the sign, while byte 0 is 129.
    for (int i = 1; i <= 5; ++i)
        bytes[i] = static_cast<uint8_t>(parts.fraction >> (8 * (i - 1)));
    if (parts.negative) bytes[5] |= 0x80;
}

long double FromReal48Parts(const Real48Parts& parts) {
    if (parts.biased == 0) return 0.0L;
    const auto exponent = static_cast<uint16_t>(parts.biased - kReal48Bias + kExtendedBias);
    const auto sign = static_cast<uint16_t>(parts.negative ? 0x8000 : 0);
    // The extended format stores its leading one, so it is put back at bit 63, with the 39
    // fraction bits directly below it.
    return FromBits(uint64_t{1} << 63 | parts.fraction << 24, static_cast<uint16_t>(sign | exponent));
}

} // namespace

long double Real48ToExtended(const uint8_t* bytes) {
    return FromReal48Parts(PartsOf(bytes));
}

void ExtendedToReal48(long double value, uint8_t* bytes) {
    WriteParts(Real48Of(value), bytes);
}

// RoundToReal48 falls back on this when the rounded exponent is outside a REAL's range, which is
// where zero and saturation are settled.
double NearestReal48(double value) {
    return DoubleOf(Real48Of(value));
}

// The slow path of DoubleToReal48, for nonzero doubles with bits below a REAL's precision or an
// exponent it lacks.
void RoundDoubleToReal48(double value, uint8_t* bytes) {
    WriteParts(Real48Of(value), bytes);
}

// CHAR, BOOLEAN and enumerations also keep their value in `v.i` but are not integer kinds, so they
// read as 0. The pointer must not be null.
int64_t ReadInteger(TIfVariant* v) {
    v = FollowReference(v);
    return IsIntegerKind(v->Kind()) ? v->v.i : 0;
}

// Does nothing for other kinds and reports nothing; vfReadOnly is not checked here, so that is up
// to the caller.
void WriteInteger(TIfVariant* v, int64_t value) {
    v = FollowReference(v);
    if (IsIntegerKind(v->Kind())) v->v.i = WrapInteger(value, v->Kind());
}

long double ReadReal(TIfVariant* v) {
    v = FollowReference(v);
    return StoredReal(v->v, v->Kind());
}

long double StoredReal(const TIfVariant::Storage& v, TypeKind kind) {
    switch (kind) {
    case TypeKind::Real:
        return Real48ToExtended(v.real48);
    case TypeKind::Single:
        return v.f;
    case TypeKind::Double:
        return v.d;
    case TypeKind::Extended:
        return v.e;
    case TypeKind::Comp:
        return static_cast<long double>(v.i);
    // Integers are readable as reals, which lets AssignValue store an integer in any real kind.
    // StoreReal has no such counterpart and ignores integer kinds.
    default:
        return IsIntegerKind(kind) ? static_cast<long double>(v.i) : 0.0L;
    }
}

namespace {
// A real as a COMP holds it: rounded to the nearest integer, kept within 64 bits, NaN as the
// smallest value.
int64_t RoundToComp(long double value) {
    // NaN fails both range tests below and would reach llrintl, whose result is then unspecified.
    if (std::isnan(value)) return INT64_MIN;
    // Both limits are exact in a 64-bit mantissa, and the tests also catch the infinities. What
    // remains rounds by the current mode, by default with ties to even: 2.5 gives 2.
    if (value >= 9223372036854775807.0L) return INT64_MAX;
    if (value <= -9223372036854775808.0L) return INT64_MIN;
    return std::llrintl(value);
}
} // namespace

void WriteReal(TIfVariant* v, long double value) {
    v = FollowReference(v);
    StoreReal(v->v, v->Kind(), value);
}

void StoreReal(TIfVariant::Storage& v, TypeKind kind, long double value) {
    switch (kind) {
    case TypeKind::Real:
        ExtendedToReal48(value, v.real48);
        break;
    case TypeKind::Single:
        v.f = static_cast<float>(value);
        break;
    case TypeKind::Double:
        v.d = static_cast<double>(value);
        break;
    case TypeKind::Extended:
        v.e = value;
        break;
    case TypeKind::Comp:
        v.i = RoundToComp(value);
        break;
    default:
        break;
    }
}

std::string_view TextView(TIfVariant* v, char& one) {
    v = FollowReference(v);
    // This view points into the value's own text and ends with the next change to it; `one` is
    // written only for a CHAR.
    if (v->Kind() == TypeKind::String) return v->text;
    if (v->Kind() != TypeKind::Char) return {};
    one = static_cast<char>(v->v.i);
    return {&one, 1};
}

void ReadText(TIfVariant* v, std::string& out) {
    v = FollowReference(v);
    char one;
    // For other kinds `out` keeps its old contents rather than becoming empty.
    if (v->Kind() == TypeKind::Char || v->Kind() == TypeKind::String) out.assign(TextView(v, one));
}

void WriteText(TIfVariant* v, std::string_view text) {
    v = FollowReference(v);
    if (v->Kind() == TypeKind::String) v->text.assign(text);
}

bool ReadBoolean(TIfVariant* v) {
    v = FollowReference(v);
    return v->Kind() == TypeKind::Boolean && v->v.i != 0;
}

void WriteBoolean(TIfVariant* v, bool value) {
    v = FollowReference(v);
    if (v->Kind() == TypeKind::Boolean) v->v.i = value ? 1 : 0;
}

bool NegateValue(TIfVariant* v) {
    v = FollowReference(v);
    const TypeKind k = v->Kind();
    if (IsIntegerKind(k)) {
        // Wrapping keeps the result in range: 1 as Byte becomes 255, and -128 as ShortInt becomes
        // 128 and wraps back to -128.
        v->v.i = WrapInteger(-v->v.i, k);
        return true;
    }
    // Has to precede the IsRealKind test, which COMP passes too: its 64 bits are negated directly.
    // The unsigned subtraction makes the smallest value map to itself instead of overflowing.
    if (k == TypeKind::Comp) {
        v->v.i = static_cast<int64_t>(0ull - static_cast<uint64_t>(v->v.i));
        return true;
    }
    if (IsRealKind(k)) {
        WriteReal(v, -ReadReal(v));
        return true;
    }
    return false;
}

bool NotValue(TIfVariant* v) {
    v = FollowReference(v);
    if (IsIntegerKind(v->Kind())) {
        // The complement is taken on 64 bits and then cut to the kind: 5 as Byte gives -6, stored
        // as 250.
        v->v.i = WrapInteger(~v->v.i, v->Kind());
        return true;
    }
    if (v->Kind() == TypeKind::Boolean) {
        v->v.i = v->v.i ? 0 : 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Assignment

bool KindsCompatible(const TIfVariant& left, const TIfVariant& right, TOperation op) {
    const TypeKind l = left.Kind();
    const TypeKind r = right.Kind();
    // Comes before the test for equal kinds, so records match only when they share one type
    // descriptor, not merely the same fields.
    if (l == TypeKind::Record) return left.type == right.type;
    if (l == r) return true;
    // Deliberately coarse: a real on the right of an integer passes here, and AssignValue refuses
    // it in its integer case.
    if (IsNumberKind(l) && IsNumberKind(r)) return true;
    if (IsTextKind(l) && IsTextKind(r)) return true;
    if (l == TypeKind::Var || l == TypeKind::Variant) return true;
    if (l == TypeKind::Class && r == TypeKind::ClassRef && (op == TOperation::Is || op == TOperation::As))
        return true;
    const bool nilAllowed = op == TOperation::Assign || op == TOperation::Equal || op == TOperation::NotEqual;
    auto nullable = [](TypeKind k) {
        return k == TypeKind::Class || k == TypeKind::ClassRef || k == TypeKind::ProcPtr;
    };
    if (nilAllowed && r == TypeKind::Nil && nullable(l)) return true;
    // NIL compared the other way round is accepted too.
    return nilAllowed && op != TOperation::Assign && l == TypeKind::Nil && nullable(r);
}

namespace {

uint16_t AssignProcValue(TIfVariant& dest, TIfVariant& source) {
    if (source.Kind() == TypeKind::Nil) {
        dest.v.proc = {nullptr, nullptr};
        return ENoError;
    }
    const TIfsProcType* wanted = dest.type->procType.get();
    // Between different types only a procedure taken with '@' is accepted, whose type has no
    // procType. Its encoded header must equal the wanted one, and method must meet method; two
    // distinct procedure types are refused even if their headers agree.
    if (source.type != dest.type && wanted) {
        const TProcedure* proc = source.v.proc.proc;
        const bool bare = !source.type->procType;
        if (!bare || !proc || proc->parameters != wanted->parameters || proc->IsMethod() != wanted->ofObject)
            return ETypeMismatch;
    }
    dest.v.proc = source.v.proc;
    return ENoError;
}

} // namespace

uint16_t AssignValue(TIfVariant* dest, TIfVariant* source) {
    dest = FollowReference(dest);
    source = FollowReference(source);
    // A variant's content takes its place as the source, so the checks below see the real kind. A
    // variant destination skips this and may receive an empty variant.
    if (source->Kind() == TypeKind::Variant && dest->Kind() != TypeKind::Variant) {
        if (!source->content) return EVariantIsNil;
        source = FollowReference(source->content.get());
    }
    if (dest == source) return ENoError;
    if (!KindsCompatible(*dest, *source, TOperation::Assign)) return ETypeMismatch;
    const TypeKind kind = dest->Kind();
    switch (kind) {
    case TypeKind::Byte:
    case TypeKind::ShortInt:
    case TypeKind::Word:
    case TypeKind::SmallInt:
    case TypeKind::Cardinal:
    case TypeKind::LongInt:
        if (!IsIntegerKind(source->Kind())) return ETypeMismatch;
        // Narrowing wraps instead of failing: 70000 assigned to a Word stores 4464.
        dest->v.i = WrapInteger(source->v.i, kind);
        return ENoError;
    case TypeKind::Char:
        // A STRING fits only when it is exactly one byte long. The cast through uint8_t keeps
        // codes above 127 positive.
        if (source->Kind() == TypeKind::Char)
            dest->v.i = source->v.i;
        else if (source->text.size() == 1)
            dest->v.i = static_cast<uint8_t>(source->text[0]);
        else
            return ETypeMismatch;
        return ENoError;
    case TypeKind::String:
        ReadText(source, dest->text);
        return ENoError;
    case TypeKind::Real:
    case TypeKind::Single:
    case TypeKind::Double:
    case TypeKind::Extended:
    case TypeKind::Comp:
        WriteReal(dest, ReadReal(source));
        return ENoError;
    case TypeKind::Boolean:
    case TypeKind::Nil:
        dest->v.i = source->v.i;
        return ENoError;
    // After FollowReference this is a slot without a target. It takes on the source's type along
    // with a deep copy, so later assignments follow that type's rules.
    case TypeKind::Var: {
        TIfVariantPtr copy = CloneValue(*source);
        dest->type = copy->type;
        dest->text = std::move(copy->text);
        dest->v = copy->v;
        dest->items = std::move(copy->items);
        dest->content = std::move(copy->content);
        return ENoError;
    }
    case TypeKind::Array:
        return AssignArray(*dest, *source);
    case TypeKind::Record:
        // Both sides have the same record type, so fields pair up by index, and each follows the
        // rule of its own kind.
        for (size_t i = 0; i < dest->items.size(); ++i)
            if (uint16_t code = AssignValue(dest->items[i].get(), source->items[i].get())) return code;
        return ENoError;
    case TypeKind::Class:
        if (source->Kind() == TypeKind::Nil || !source->v.object) {
            dest->v.object = nullptr;
            return ENoError;
        }
        // Tests the class of the object itself, not the source variable's declared type: a
        // descendant held in a base-class variable can go into a descendant variable. Only the
        // pointer is copied, so both variables share the object.
        if (source->Kind() != TypeKind::Class || !InheritsFrom(source->v.object->cls, dest->type))
            return ETypeMismatch;
        dest->v.object = source->v.object;
        return ENoError;
    case TypeKind::ResourcePointer:
        dest->v.resource = source->v.resource;
        return ENoError;
    case TypeKind::ClassRef: {
        if (source->Kind() == TypeKind::Nil || !source->v.classRef) {
            dest->v.classRef = nullptr;
            return ENoError;
        }
        // Without a referenced class any class is accepted; with one, ancestors pass as well as
        // descendants.
        if (dest->type->ext && !ClassesRelated(dest->type->ext, source->v.classRef)) return ETypeMismatch;
        dest->v.classRef = source->v.classRef;
        return ENoError;
    }
    case TypeKind::ProcPtr:
        return AssignProcValue(*dest, *source);
    case TypeKind::Variant:
        // Copying a variant clones its content, so variants do not nest. The clone is finished
        // before the old content is released, which matters when the source lies inside that
        // content.
        if (source->Kind() == TypeKind::Nil)
            dest->content.reset();
        else if (source->Kind() == TypeKind::Variant)
            dest->content = source->content ? CloneValue(*source->content) : nullptr;
        else
            dest->content = CloneValue(*source);
        return ENoError;
    case TypeKind::Enum:
        if (source->type != dest->type) return ETypeMismatch;
        dest->v.i = source->v.i;
        return ENoError;
    default:
        return ETypeMismatch;
    }
}

bool ConvertForParameter(TIfVariant& value, TTypeRec* declared) {
    declared = ResolveAlias(declared);
    if (value.type == declared) return true;
    // A declared array without an element type takes any array as it is, keeping the argument's
    // own type.
    if (value.Kind() == TypeKind::Array && declared->kind == TypeKind::Array && !declared->ext) return true;
    // Must precede RetypeValue, which clears the contents. The clone follows references, so a
    // reference passed in ends up as a value of its own. When the assignment is refused, `value`
    // already has the declared type and its former contents are gone.
    TIfVariantPtr copy = CloneValue(value);
    RetypeValue(value, declared);
    return AssignValue(&value, copy.get()) == ENoError;
}

} // namespace corvane::script
