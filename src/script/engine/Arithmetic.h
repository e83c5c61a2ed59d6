// The operator routines of translated code on plain values in slots: the walker's rules for
// integers (wrapped in the left operand's kind), booleans, reals (a real left side keeps its
// kind, an integer one becomes EXTENDED), objects and prefixes, shared by the evaluators of
// expressions.
#pragma once

#include "script/engine/Tree.h"

#include <bit>
#include <cstdint>

namespace corvane::script::translated {

// The value as a variable of this integer kind holds it.
inline int64_t Wrap(uint64_t value, Kind kind) {
    return kind == Kind::LongInt ? static_cast<int32_t>(value)
                                 : WrapInteger(static_cast<int64_t>(value), kind);
}

// The walker's operator routine on two integers, in the left one's kind; false for a division
// by zero. `wrap` wraps in that kind (LONGINT's wrap inlined, for the common case).
template <class WrapFn>
[[gnu::always_inline]] inline bool IntegerStep(int64_t& left, int64_t right, TOperation op, Kind kind,
                                               WrapFn wrap) {
    const auto a = static_cast<uint64_t>(left), b = static_cast<uint64_t>(right);
    switch (op) {
    case TOperation::Add:
        left = wrap(a + b);
        return true;
    case TOperation::Subtract:
        left = wrap(a - b);
        return true;
    case TOperation::Multiply:
        left = wrap(a * b);
        return true;
    case TOperation::IntDiv:
    case TOperation::Mod: {
        if (right == 0) return false;
        if (kind == Kind::Cardinal) {
            const auto x = static_cast<uint32_t>(left), y = static_cast<uint32_t>(right);
            left = wrap(op == TOperation::IntDiv ? x / y : x % y);
        } else {
            const int64_t x = static_cast<int32_t>(left), y = static_cast<int32_t>(right);
            left = wrap(static_cast<uint64_t>(op == TOperation::IntDiv ? x / y : x % y));
        }
        return true;
    }
    case TOperation::And:
        left = wrap(a & b);
        return true;
    case TOperation::Or:
        left = wrap(a | b);
        return true;
    case TOperation::Xor:
        left = wrap(a ^ b);
        return true;
    case TOperation::Shl:
        left = wrap(a << (b & 31u));
        return true;
    case TOperation::Shr:
        left = wrap(static_cast<uint32_t>(a) >> (b & 31u));
        return true;
    default:
        // The right side is read in the left side's kind.
        left = CompareValues(left, wrap(b), op) ? 1 : 0;
        return true;
    }
}

inline void BooleanStep(int64_t& left, int64_t right, TOperation op) {
    switch (op) {
    case TOperation::And:
        left = (left != 0 && right != 0) ? 1 : 0;
        return;
    case TOperation::Or:
        left = (left != 0 || right != 0) ? 1 : 0;
        return;
    case TOperation::Xor:
        left = ((left != 0) != (right != 0)) ? 1 : 0;
        return;
    default:
        left = CompareValues(left, right, op) ? 1 : 0;
        return;
    }
}

inline long double AsReal(const Slot& value, Kind kind) {
    return IsTranslatedReal(kind) ? RealIn(value, kind) : static_cast<long double>(value.i);
}

// The kind a real operator's value has: a real left side's, EXTENDED for an integer one.
inline Kind RealResultKind(Kind left) {
    return IsTranslatedReal(left) ? left : Kind::Extended;
}

// '+', '-', '*' or '/' on two reals, before the value is rounded to a kind; false for a
// division by zero.
[[gnu::always_inline]] inline bool RealArithmetic(long double x, long double y, TOperation op,
                                                  long double& value) {
    switch (op) {
    case TOperation::Add:
        value = x + y;
        return true;
    case TOperation::Subtract:
        value = x - y;
        return true;
    case TOperation::Multiply:
        value = x * y;
        return true;
    default:
        if (y == 0.0L) return false;
        value = x / y;
        return true;
    }
}

// A real operator on its operands' values into `out`, as a value of `kind`; false for a
// division by zero. Inlined: where the operator and kind are constants, it is one operation.
[[gnu::always_inline]] inline bool RealOperation(long double x, long double y, TOperation op, Kind kind,
                                                 Slot& out) {
    switch (op) {
    case TOperation::Add:
    case TOperation::Subtract:
    case TOperation::Multiply:
    case TOperation::Divide: {
        long double value;
        if (!RealArithmetic(x, y, op, value)) return false;
        SetRounded(out, kind, value);
        return true;
    }
    default:
        out.i = CompareValues(x, y, op) ? 1 : 0;
        return true;
    }
}

// A value of a kind held in a double (an integer, SINGLE, DOUBLE or REAL), as a double: exact.
inline double AsDouble(const Slot& value, Kind kind) {
    return HeldAsDouble(kind) ? value.d : static_cast<double>(value.i);
}

// Can '+', '-', '*' and '/' of operands of these kinds, rounded to SINGLE or REAL, be worked
// out in doubles?
inline bool NarrowsFromDoubles(Kind left, Kind right, Kind result) {
    auto held = [](Kind k) { return HeldAsDouble(k) || IsIntegerKind(k); };
    return (result == Kind::Single || result == Kind::Real) && held(left) && held(right);
}

// '+', '-', '*' or '/' of two doubles rounded to SINGLE or REAL (`kind`) straight from the
// double result, without the 80-bit unit: each is the exact result correctly rounded. A double
// has more than twice a SINGLE's bits and two more, so a SINGLE rounded from either is the
// exact result's. A REAL rounded from the double differs from one rounded from the 64-bit
// result only where the double falls on a tie between two REALs; there, and out of the REAL's
// range, false: the 64-bit result decides.
[[gnu::always_inline]] inline bool NarrowArithmetic(double x, double y, TOperation op, Kind kind,
                                                    double& out) {
    double value = 0;
    switch (op) {
    case TOperation::Add:
        value = x + y;
        break;
    case TOperation::Subtract:
        value = x - y;
        break;
    case TOperation::Multiply:
        value = x * y;
        break;
    default:
        value = x / y;
        break;
    }
    if (kind == Kind::Single) {
        out = static_cast<float>(value);
        return true;
    }
    const auto bits = std::bit_cast<uint64_t>(value);
    constexpr uint64_t kBelowReal = (uint64_t{1} << 13) - 1, kTie = uint64_t{1} << 12;
    const uint64_t rounded = (bits + (kTie - 1) + ((bits >> 13) & 1)) & ~kBelowReal;
    if ((bits & kBelowReal) == kTie || !HasReal48Exponent(rounded)) return false;
    out = std::bit_cast<double>(rounded);
    return true;
}

// The walker's operator routine where a real or '/' is involved.
inline bool RealStep(Slot& left, const Slot& right, const translated::Step& step) {
    return RealOperation(AsReal(left, step.kind), AsReal(right, step.rightKind), step.op,
                         RealResultKind(step.kind), left);
}

inline void ApplyPrefix(Slot& value, Prefix prefix, Kind kind) {
    switch (prefix) {
    case Prefix::Negate:
        // A COMP wraps as the 64-bit whole number it is: its smallest value stays itself.
        if (kind == Kind::Comp)
            value.r = static_cast<long double>(
                static_cast<int64_t>(0u - static_cast<uint64_t>(static_cast<int64_t>(value.r))));
        else if (HeldAsDouble(kind))
            value.d = -value.d;
        else if (IsTranslatedReal(kind))
            value.r = -value.r;
        else
            value.i = Wrap(0u - static_cast<uint64_t>(value.i), kind);
        return;
    case Prefix::NotInteger:
        value.i = Wrap(~static_cast<uint64_t>(value.i), kind);
        return;
    default:
        value.i = value.i ? 0 : 1;
        return;
    }
}

// LONGINT's wrap, inlined where the common case needs it.
inline int64_t WrapLongInt(uint64_t value) {
    return static_cast<int32_t>(value);
}

// Are a procedure value and another, or NIL, the same? Both unset, or both the one routine for
// one object.
inline bool SameReference(const Slot& left, Kind leftKind, const Slot& right, Kind rightKind) {
    const auto unset = [](const Slot& value, Kind kind) {
        return kind == Kind::Class ? !value.o : !value.p.proc;
    };
    if (unset(left, leftKind) || unset(right, rightKind))
        return unset(left, leftKind) && unset(right, rightKind);
    return leftKind == rightKind && left.p.proc == right.p.proc && left.p.self == right.p.self;
}

// Inlined where it is used: a call for every operator costs more than the operator.
[[gnu::always_inline]] inline bool Apply(Slot& left, const Slot& right, const translated::Step& step) {
    const Kind kind = step.kind;
    if (step.real) return RealStep(left, right, step);
    if (kind == Kind::LongInt) return IntegerStep(left.i, right.i, step.op, kind, WrapLongInt);
    if (kind == Kind::ProcPtr || step.rightKind == Kind::ProcPtr) {
        left.i = SameReference(left, kind, right, step.rightKind) == (step.op == TOperation::Equal) ? 1 : 0;
        return true;
    }
    if (kind == Kind::Class) {
        // An object tested or cast: the classes are related when either descends from the other.
        if (step.op == TOperation::Is) {
            left.i = left.o && ClassesRelated(left.o->cls, right.c) ? 1 : 0;
            return true;
        }
        if (step.op == TOperation::As) return left.o && ClassesRelated(left.o->cls, right.c);
        left.i = (left.o == right.o) == (step.op == TOperation::Equal) ? 1 : 0;
        return true;
    }
    if (kind != Kind::Boolean && kind != Kind::Enum)
        return IntegerStep(left.i, right.i, step.op, kind, [kind](uint64_t v) { return Wrap(v, kind); });
    // Enumerations only compare.
    BooleanStep(left.i, right.i, step.op);
    return true;
}

// The error of an operator that failed on these operands: a cast to no class or to a class the
// object is not related to, a cast of a missing object, or a division by zero.
inline uint16_t StepFailure(const Slot& left, const Slot& right, const translated::Step& step) {
    if (step.op != TOperation::As) return EDivideByZero;
    return right.c && !left.o ? EClassNotCreated : ETypeMismatch;
}

// An expression's value as its target receives it; inlined, since every expression ends in it.
[[gnu::always_inline]] inline void Stored(const Slot& value, Kind kind, Kind target, Slot& out) {
    if (IsTranslatedReal(target))
        SetRounded(out, target, AsReal(value, kind));
    else if (IsIntegerKind(target))
        out.i = Wrap(static_cast<uint64_t>(value.i), target);
    else
        CopySlot(out, value, kind);
}

// A LONGINT operator of a quick expression (never a division: nothing fails).
[[gnu::always_inline]] inline int64_t QuickStep(int64_t left, int64_t right, TOperation op) {
    IntegerStep(left, right, op, Kind::LongInt, WrapLongInt);
    return left;
}

} // namespace corvane::script::translated
