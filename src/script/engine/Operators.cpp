/*
 * Applies one binary operator of the script language to two values and leaves the result in the
 * left one, retyping it where the result has another type. OperateValue is the entry: it tries the
 * LONGINT shortcut, hands assignments on, follows references, unwraps variants and checks the
 * kinds, then passes the pair to the routine for the left operand's kind. The left operand thus
 * decides how the work is done and, for integers, the width in which it wraps. Failures come back
 * as engine error codes. Two filled variants are compared by a second call of OperateValue on
 * their contents.
 */
#include "script/engine/Errors.h"
#include "script/engine/Procedures.h"
#include "script/engine/ifs_var.h"

namespace corvane::script {

// Kept apart from IsComparison because variants, objects, class references and procedure values
// can be equal or not, but have no order.
bool IsOrdered(TOperation op) {
    return op == TOperation::Greater || op == TOperation::Less || op == TOperation::GreaterEqual ||
           op == TOperation::LessEqual;
}

bool IsComparison(TOperation op) {
    return op == TOperation::Equal || op == TOperation::NotEqual || IsOrdered(op);
}

namespace {

// Retypes the value in place, so callers must have read the operand from it before; the same holds
// for SetExtended.
void SetBoolean(const TTypeList& types, TIfVariant& v, bool value) {
    RetypeValue(v, types.BooleanType());
    v.v.i = value ? 1 : 0;
}

void SetExtended(const TTypeList& types, TIfVariant& v, long double value) {
    RetypeValue(v, types.ExtendedType());
    v.v.e = value;
}

// Arithmetic and left shifts go through unsigned values, where overflow wraps; on signed ones it
// would be undefined behaviour.
uint64_t Bits(int64_t v) {
    return static_cast<uint64_t>(v);
}

// Integers stay in the left operand's kind, except that a real right side or a '/' gives EXTENDED
// and a comparison gives BOOLEAN. The right operand needs no particular integer kind.
uint16_t IntegerOperation(const TTypeList& types, TIfVariant& l, TIfVariant* r, TOperation op) {
    const TypeKind kind = l.Kind();
    const bool realRight = IsRealKind(r->Kind());
    const int64_t a = l.v.i;
    switch (op) {
    case TOperation::Add:
    case TOperation::Subtract:
    case TOperation::Multiply: {
        if (realRight) {
            long double x = ReadReal(&l), y = ReadReal(r);
            SetExtended(types, l, op == TOperation::Add ? x + y : op == TOperation::Subtract ? x - y : x * y);
            return ENoError;
        }
        uint64_t b = Bits(ReadInteger(r));
        uint64_t result = op == TOperation::Add        ? Bits(a) + b
                          : op == TOperation::Subtract ? Bits(a) - b
                                                       : Bits(a) * b;
        // The 64-bit result is cut to the left kind: a BYTE 250 plus 10 makes 260, which is stored
        // as 4.
        l.v.i = WrapInteger(static_cast<int64_t>(result), kind);
        return ENoError;
    }
    case TOperation::Divide: {
        long double y = ReadReal(r);
        // Checked before the left value is touched, so a division by zero leaves it as it was.
        if (y == 0.0L) return EDivideByZero;
        SetExtended(types, l, ReadReal(&l) / y);
        return ENoError;
    }
    case TOperation::IntDiv:
    case TOperation::Mod: {
        if (!IsIntegerKind(r->Kind())) return ETypeMismatch;
        if (ReadInteger(r) == 0) return EDivideByZero;
        int64_t result;
        // CARDINAL divides as unsigned 32-bit; other kinds divide as signed 32-bit values widened
        // to 64 bits, since -2147483648 / -1 would overflow in 32 bits. The quotient 2147483648
        // then wraps to the left kind.
        if (kind == TypeKind::Cardinal) {
            auto x = static_cast<uint32_t>(a), y = static_cast<uint32_t>(ReadInteger(r));
            result = op == TOperation::IntDiv ? x / y : x % y;
        } else {
            int64_t x = static_cast<int32_t>(a), y = static_cast<int32_t>(ReadInteger(r));
            result = op == TOperation::IntDiv ? x / y : x % y;
        }
        l.v.i = WrapInteger(result, kind);
        return ENoError;
    }
    case TOperation::And:
    case TOperation::Or:
    case TOperation::Xor: {
        if (!IsIntegerKind(r->Kind()) && r->Kind() != TypeKind::Boolean) return ETypeMismatch;
        uint64_t b = Bits(ReadInteger(r));
        uint64_t result = op == TOperation::And  ? (Bits(a) & b)
                          : op == TOperation::Or ? (Bits(a) | b)
                                                 : (Bits(a) ^ b);
        l.v.i = WrapInteger(static_cast<int64_t>(result), kind);
        return ENoError;
    }
    case TOperation::Shl:
    case TOperation::Shr: {
        if (!IsIntegerKind(r->Kind())) return ETypeMismatch;
        // Only the low five bits count, which keeps the C++ shift defined: a count of 33 shifts by
        // 1, and -1 shifts by 31.
        const auto count = static_cast<unsigned>(Bits(ReadInteger(r)) & 31u);
        if (op == TOperation::Shl) {
            l.v.i = WrapInteger(static_cast<int64_t>(Bits(a) << count), kind);
        } else {
            // Shifts right as an unsigned 32-bit pattern, so zeros come in at the top: a LONGINT
            // -8 shr 1 gives 2147483644, not -4.
            const auto pattern = static_cast<uint32_t>(a);
            l.v.i = WrapInteger(static_cast<int64_t>(pattern >> count), kind);
        }
        return ENoError;
    }
    default:
        if (!IsComparison(op)) return ETypeMismatch;
        if (realRight)
            SetBoolean(types, l, CompareValues(ReadReal(&l), ReadReal(r), op));
        else
            SetBoolean(types, l, CompareValues(a, WrapInteger(ReadInteger(r), kind), op));
        return ENoError;
    }
}

// WriteReal keeps the left operand's real type, unlike the EXTENDED that an integer left side
// gets. Operators with no case here, such as IntDiv, Mod and the bitwise ones, are type
// mismatches.
uint16_t RealOperation(const TTypeList& types, TIfVariant& l, TIfVariant* r, TOperation op) {
    const long double x = ReadReal(&l), y = ReadReal(r);
    switch (op) {
    case TOperation::Add:
        WriteReal(&l, x + y);
        return ENoError;
    case TOperation::Subtract:
        WriteReal(&l, x - y);
        return ENoError;
    case TOperation::Multiply:
        WriteReal(&l, x * y);
        return ENoError;
    case TOperation::Divide:
        if (y == 0.0L) return EDivideByZero;
        WriteReal(&l, x / y);
        return ENoError;
    default:
        if (!IsComparison(op)) return ETypeMismatch;
        SetBoolean(types, l, CompareValues(x, y, op));
        return ENoError;
    }
}

// Objects, class references and procedure values compare by identity; NIL is unset.
bool IsNullable(TypeKind k) {
    return k == TypeKind::Class || k == TypeKind::ClassRef || k == TypeKind::ProcPtr;
}

// A procedure value counts as unset by its procedure alone; its self pointer is not looked at.
bool IsUnset(const TIfVariant& v) {
    switch (v.Kind()) {
    case TypeKind::Class:
        return !v.v.object;
    case TypeKind::ClassRef:
        return !v.v.classRef;
    case TypeKind::ProcPtr:
        return !v.v.proc.proc;
    default:
        return true; // NIL
    }
}

bool SameReference(const TIfVariant& a, const TIfVariant& b) {
    // Two unset values are equal whatever their kinds, so NIL equals an empty object variable.
    // Past this line both are set, and their kinds must agree before a member of the storage is
    // compared.
    if (IsUnset(a) || IsUnset(b)) return IsUnset(a) && IsUnset(b);
    if (a.Kind() != b.Kind()) return false;
    switch (a.Kind()) {
    case TypeKind::Class:
        return a.v.object == b.v.object;
    case TypeKind::ClassRef:
        return a.v.classRef == b.v.classRef;
    default:
        // The same method bound to two different objects gives two different values.
        return a.v.proc.proc == b.v.proc.proc && a.v.proc.self == b.v.proc.self;
    }
}

uint16_t OtherComparison(const TTypeList& types, TIfVariant& l, TIfVariant* r, TOperation op) {
    const TypeKind k = l.Kind();
    if (IsTextKind(k)) {
        // These give TextView room for a CHAR operand's character, so they must live as long as
        // the views.
        char one, other;
        bool result;
        if (uint16_t code =
                CompareText(TextView(&l, one), k == TypeKind::Char, TextView(r, other), op, result))
            return code;
        SetBoolean(types, l, result);
        return ENoError;
    }
    if (k == TypeKind::Boolean) {
        // The right side's kind is not tested here: OperateValue runs KindsCompatible before it
        // calls this.
        SetBoolean(types, l, CompareValues(l.v.i, r->v.i, op));
        return ENoError;
    }
    if (k == TypeKind::Enum) {
        // Both must have the very same type record; equal ordinals of two different enumerations
        // do not compare.
        if (r->type != l.type) return ETypeMismatch;
        SetBoolean(types, l, CompareValues(l.v.i, r->v.i, op));
        return ENoError;
    }
    const bool identity = (IsNullable(k) || k == TypeKind::Nil) &&
                          (IsNullable(r->Kind()) || r->Kind() == TypeKind::Nil) && !IsOrdered(op);
    if (!identity) return ETypeMismatch;
    // Found before SetBoolean, which overwrites the reference held in l.
    const bool same = SameReference(l, *r);
    SetBoolean(types, l, op == TOperation::Equal ? same : !same);
    return ENoError;
}

uint16_t ClassOperation(TIfVariant& l, TIfVariant* r, TOperation op, const TTypeList& types) {
    if (l.Kind() != TypeKind::Class || r->Kind() != TypeKind::ClassRef) return ETypeMismatch;
    if (op == TOperation::Is) {
        // A missing object or class makes IS false, whereas AS below fails for either.
        const bool related = l.v.object && r->v.classRef && ClassesRelated(l.v.object->cls, r->v.classRef);
        SetBoolean(types, l, related);
        return ENoError;
    }
    if (!r->v.classRef) return ETypeMismatch;
    if (!l.v.object) return EClassNotCreated;
    if (!ClassesRelated(l.v.object->cls, r->v.classRef)) return ETypeMismatch;
    // AS changes only the type through which the object is seen; the object pointer stays.
    l.type = r->v.classRef;
    return ENoError;
}

// Two empty variants are equal, and an empty one differs from any filled one. Contents that cannot
// be compared give their error code instead of "not equal".
uint16_t VariantEquality(const TTypeList& types, TIfVariant& l, TIfVariant* r, TOperation op) {
    bool same;
    if (!l.content || !r->content) {
        same = !l.content && !r->content;
    } else {
        // OperateValue writes its result over its left operand, so it works on a copy and the
        // content survives until the answer is known.
        TIfVariantPtr left = CloneValue(*l.content);
        if (uint16_t code = OperateValue(types, *left, r->content.get(), TOperation::Equal)) return code;
        same = ReadBoolean(left.get());
    }
    SetBoolean(types, l, op == TOperation::Equal ? same : !same);
    return ENoError;
}

// Sums, differences, products and comparisons of two LONGINT values, what loops and calls
// mostly do, without the general checks: the same results as IntegerOperation.
bool LongIntShortcut(const TTypeList& types, TIfVariant& l, const TIfVariant& r, TOperation op) {
    const uint64_t a = Bits(l.v.i), b = Bits(r.v.i);
    switch (op) {
    case TOperation::Add:
        // Cutting the unsigned sum to 32 bits wraps as LONGINT does: 2147483647 + 1 gives
        // -2147483648.
        l.v.i = static_cast<int32_t>(a + b);
        return true;
    case TOperation::Subtract:
        l.v.i = static_cast<int32_t>(a - b);
        return true;
    case TOperation::Multiply:
        l.v.i = static_cast<int32_t>(a * b);
        return true;
    case TOperation::Equal:
    case TOperation::NotEqual:
    case TOperation::Greater:
    case TOperation::Less:
    case TOperation::GreaterEqual:
    case TOperation::LessEqual: {
        const bool result = CompareValues(l.v.i, r.v.i, op);
        l.type = types.BooleanType();
        l.v = TIfVariant::Storage{};
        l.v.i = result ? 1 : 0;
        return true;
    }
    default:
        // Nothing has been changed yet, so the caller can go on to the general route with the same
        // operands.
        return false;
    }
}

} // namespace

// A CHAR on the left needs a right text of exactly one character, while a STRING on the left takes
// any length: 'ab' against a CHAR 'a' is just unequal, but the CHAR on the left is a type
// mismatch. With leftIsChar set, left must not be empty.
uint16_t CompareText(std::string_view left, bool leftIsChar, std::string_view right, TOperation op,
                     bool& result) {
    if (leftIsChar) {
        if (right.size() != 1) return ETypeMismatch;
        // Compared as unsigned bytes, so that a character above 127 sorts after the ASCII letters,
        // as it does within a string_view.
        result = CompareValues(static_cast<uint8_t>(left[0]), static_cast<uint8_t>(right[0]), op);
    } else {
        result = CompareValues(left, right, op);
    }
    return ENoError;
}

uint16_t OperateValue(const TTypeList& types, TIfVariant& left, TIfVariant* right, TOperation op) {
    // The type records are compared by pointer; LONGINT values under different records take the
    // general route, as do operators the shortcut declines.
    if (left.type->kind == TypeKind::LongInt && right->type == left.type &&
        LongIntShortcut(types, left, *right, op))
        return ENoError;
    // Assignment gets the operands before references are followed and leaves that to AssignValue.
    if (op == TOperation::Assign) return AssignValue(&left, right);
    TIfVariant* l = FollowReference(&left);
    TIfVariant* r = FollowReference(right);
    // Done only when the left side is no variant: with two variants, equality must still be able
    // to see that the right one is empty.
    if (r->Kind() == TypeKind::Variant && l->Kind() != TypeKind::Variant) {
        if (!r->content) return EVariantIsNil;
        r = FollowReference(r->content.get());
    }
    if (!KindsCompatible(*l, *r, op)) return ETypeMismatch;
    if (l->Kind() == TypeKind::Variant) {
        if (IsOrdered(op)) return ETypeMismatch;
        if ((op == TOperation::Equal || op == TOperation::NotEqual) && r->Kind() == TypeKind::Variant)
            return VariantEquality(types, *l, r, op);
        if (!l->content) return EVariantIsNil;
        // Moved out first, because *l owns the content: assigning straight from it could destroy
        // the source during the move. From here on l is a plain value, and its kind is checked
        // again below.
        TIfVariantPtr content = std::move(l->content);
        *l = std::move(*content);
        l->flags = 0;
        if (r->Kind() == TypeKind::Variant) {
            if (!r->content) return EVariantIsNil;
            r = FollowReference(r->content.get());
        }
        if (!KindsCompatible(*l, *r, op)) return ETypeMismatch;
    }
    if (op == TOperation::Is || op == TOperation::As) return ClassOperation(*l, r, op, types);
    const TypeKind k = l->Kind();
    if (IsIntegerKind(k)) return IntegerOperation(types, *l, r, op);
    if (IsRealKind(k)) return RealOperation(types, *l, r, op);
    if (IsComparison(op)) return OtherComparison(types, *l, r, op);
    if (op == TOperation::Add && IsTextKind(k)) {
        char one;
        const std::string_view tail = TextView(r, one);
        if (k == TypeKind::Char) {
            // Read before RetypeValue turns the value into a STRING: a CHAR 'a' plus 'bc' becomes
            // the text 'a', then 'abc'.
            const auto first = static_cast<char>(l->v.i);
            RetypeValue(*l, types.StringType());
            l->text = first;
        }
        l->text += tail;
        return ENoError;
    }
    if (k == TypeKind::Boolean && (op == TOperation::And || op == TOperation::Or || op == TOperation::Xor)) {
        // Both operands are already evaluated here, so nothing is short-circuited.
        const bool a = l->v.i != 0, b = ReadBoolean(r);
        l->v.i = op == TOperation::And ? (a && b) : op == TOperation::Or ? (a || b) : (a != b);
        return ENoError;
    }
    return ETypeMismatch;
}

} // namespace corvane::script
