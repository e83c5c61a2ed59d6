// Real operators worked out in doubles for SINGLE and REAL values give what the 64-bit unit
// gives, rounded to the same kind.
#include "script/engine/Arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace corvane::script::translated {
namespace {

// The value as the 64-bit result rounds it.
double Reference(double x, double y, TOperation op, Kind kind) {
    long double value = 0;
    RealArithmetic(x, y, op, value);
    Slot out{};
    SetRounded(out, kind, value);
    return out.d;
}

// Random values of the kind (a REAL's 40 or a SINGLE's 24 significant bits), over exponents
// that reach beyond the kind's range both ways; one in four a few units from the one before,
// so that sums cancel and quotients come near one.
TEST(NarrowArithmetic, AgreesWithTheRoundedExtendedResult) {
    std::mt19937_64 random(40);
    for (const Kind kind : {Kind::Real, Kind::Single}) {
        const int bits = kind == Kind::Real ? 40 : 24;
        const int range = kind == Kind::Real ? 128 : 126;
        double previous = 1;
        const auto value = [&] {
            const uint64_t mantissa = (random() >> (64 - bits)) | (uint64_t{1} << (bits - 1));
            double v = std::ldexp(static_cast<double>(mantissa),
                                  static_cast<int>(random() % (2 * range + 40)) - range - 20 - bits);
            if (random() % 4 == 0) {
                const int unit = std::ilogb(previous) - bits + 1;
                const double units = std::ldexp(previous, -unit) + static_cast<double>(random() % 7) - 3;
                v = std::ldexp(units, unit);
            }
            if (random() % 8 == 0) v = -v;
            previous = v;
            return v;
        };
        for (int k = 0; k < 300000; ++k) {
            const double x = value(), y = value();
            for (const TOperation op :
                 {TOperation::Add, TOperation::Subtract, TOperation::Multiply, TOperation::Divide}) {
                if (op == TOperation::Divide && y == 0) continue;
                double out = 0;
                if (!NarrowArithmetic(x, y, op, kind, out)) continue;
                ASSERT_EQ(out, Reference(x, y, op, kind)) << x << ' ' << static_cast<int>(op) << ' ' << y;
            }
        }
    }
}

// REAL results on a tie between two REALs, or out of their range, are left to the 64-bit unit.
TEST(NarrowArithmetic, LeavesTiesAndTheEdgesOfTheRangeAlone) {
    double out = 0;
    // 1 + 2^-40 lies halfway between two REALs.
    EXPECT_FALSE(NarrowArithmetic(1, std::ldexp(1.0, -40), TOperation::Add, Kind::Real, out));
    EXPECT_FALSE(
        NarrowArithmetic(std::ldexp(1.0, 120), std::ldexp(1.0, 20), TOperation::Multiply, Kind::Real, out));
    EXPECT_FALSE(NarrowArithmetic(2, 2, TOperation::Subtract, Kind::Real, out));
    EXPECT_TRUE(NarrowArithmetic(1, 3, TOperation::Divide, Kind::Real, out));
    EXPECT_EQ(out, Reference(1, 3, TOperation::Divide, Kind::Real));
}

} // namespace
} // namespace corvane::script::translated
