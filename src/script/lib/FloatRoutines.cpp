// sin, cos, tan, SQRT, Round, Trunc and PI on extended reals.
#include "script/lib/NumberConversions.h"
#include "script/lib/RoutineSupport.h"
#include "script/lib/StandardRoutineParts.h"

#include <cmath>

namespace corvane::script::lib {

namespace {

// These routines have no SELF, so the number is argument 0. It stays long double throughout, and
// the std functions pick their long double overloads.
long double RealArg(TIFNamedVariableList& args) {
    return ReadReal(Arg(args, 0));
}

uint16_t Sin(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    // Angles are in radians, so a script passes PI / 2 for a right angle.
    WriteReal(result, std::sin(RealArg(args)));
    return ENoError;
}

uint16_t Cos(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    WriteReal(result, std::cos(RealArg(args)));
    return ENoError;
}

uint16_t Tan(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const long double x = RealArg(args);
    // Near odd multiples of PI / 2 the cosine is close to zero and the result grows very large.
    WriteReal(result, std::sin(x) / std::cos(x));
    return ENoError;
}

uint16_t Sqrt(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const long double x = RealArg(args);
    // Tested first because std::sqrt would answer a negative number with NaN; zero passes and
    // gives zero.
    if (x < 0) FloatingPointFault();
    WriteReal(result, std::sqrt(x));
    return ENoError;
}

uint16_t Round(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    WriteInteger(result, RoundOf(RealArg(args)));
    return ENoError;
}

uint16_t Trunc(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    WriteInteger(result, TruncOf(RealArg(args)));
    return ENoError;
}

uint16_t Pi(TIfPasScript&, TIfVariant* result, TIFNamedVariableList&) {
    // The L suffix matters: without it the literal would be rounded to double before being
    // widened.
    WriteReal(result, 3.14159265358979323846264338327950288L);
    return ENoError;
}

// Round and Trunc are declared as Longint, so they write integers, while the others write reals.
constexpr TRoutineEntry kRoutines[] = {
    {"function sin(s: Extended): Extended", Sin},
    {"function cos(s: Extended): Extended", Cos},
    {"function tan(s: Extended): Extended", Tan},
    {"function SQRT(s: Extended): Extended", Sqrt},
    {"function Round(s: Extended): Longint", Round},
    {"function Trunc(s: Extended): Longint", Trunc},
    {"function PI: Extended", Pi},
};

} // namespace

void RegisterFloatRoutines(TIfPasScript& engine) {
    RegisterRoutines(engine, kRoutines);
}

} // namespace corvane::script::lib
