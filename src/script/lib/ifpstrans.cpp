/*
 * Turns numbers into strings that hold their bytes in memory, and back again. Two templates do the
 * work, one for each direction, and kRoutines instantiates both for the same set of numeric types,
 * so what one writes its counterpart can read.
 */
#include "script/lib/ifpstrans.h"

#include "script/lib/RoutineSupport.h"

#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

namespace corvane::script {

namespace {

static_assert(std::endian::native == std::endian::little, "texts hold the bytes least significant first");
// Where long double is only a 64-bit double (53 digits) or some other format, the ten-byte copy
// would be wrong, so the build stops.
static_assert(std::numeric_limits<long double>::digits == 64, "EXTENDED texts hold the 80-bit x87 format");

// T's bytes in a text of Size characters: EXTENDED keeps the ten bytes of its 80-bit format.
template <class T, size_t Size = sizeof(T)>
uint16_t ValueToText(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    T value;
    if constexpr (std::is_floating_point_v<T>)
        value = static_cast<T>(ReadReal(lib::Arg(args, 0)));
    else
        value = static_cast<T>(ReadInteger(lib::Arg(args, 0)));
    // Integers have been narrowed to T by now: 258 as a Word gives the bytes 2 and 1. Copying Size
    // bytes keeps a long double's padding out of the text.
    std::string text(Size, '\0');
    std::memcpy(text.data(), &value, Size);
    WriteText(result, text);
    return ENoError;
}

template <class T, size_t Size = sizeof(T)>
uint16_t TextToValue(TIfPasScript&, TIfVariant* result, TIFNamedVariableList& args) {
    const std::string text = lib::TextArg(args, 0);
    // A longer text is refused as well as a shorter one; the test also keeps the memcpy within the
    // text.
    if (text.size() != Size) return EOutOfRange;
    // Zeroed first because the ten EXTENDED bytes don't fill a whole long double.
    T value{};
    std::memcpy(&value, text.data(), Size);
    // T decides the sign: two bytes of 255 give -1 as a SmallInt and 65535 as a Word.
    if constexpr (std::is_floating_point_v<T>)
        WriteReal(result, value);
    else
        WriteInteger(result, value);
    return ENoError;
}

constexpr lib::TRoutineEntry kRoutines[] = {
    {"function TransformExtendedToString(E: Extended): string;", ValueToText<long double, 10>},
    {"function TransformDoubleToString(E: Double): string;", ValueToText<double>},
    {"function TransformSingleToString(E: Single): string;", ValueToText<float>},
    {"function TransformIntegertoString(E: Longint): string;", ValueToText<int32_t>},
    {"function TransformSmallInttoString(E: SmallInt): string;", ValueToText<int16_t>},
    {"function TransformBytetoString(E: Byte): string;", ValueToText<uint8_t>},
    {"function TransformShortIntToString(E: ShortInt): string;", ValueToText<int8_t>},
    {"function TransformWordtoString(E: Word): string;", ValueToText<uint16_t>},
    {"function TransformStringToExtended(E: String): Extended;", TextToValue<long double, 10>},
    {"function TransformStringToDouble(E: String): Double;", TextToValue<double>},
    {"function TransformStringToSingle(E: String): Single;", TextToValue<float>},
    {"function TransformStringToInteger(E: String): Longint;", TextToValue<int32_t>},
    {"function TransformStringToSmallInt(E: String): SmallInt;", TextToValue<int16_t>},
    {"function TransformStringToByte(E: String): Byte;", TextToValue<uint8_t>},
    {"function TransformStringToShortInt(E: String): ShortInt;", TextToValue<int8_t>},
    {"function TransformStringToWord(E: String): word;", TextToValue<uint16_t>},
};

} // namespace

void RegisterTransformRoutines(TIfPasScript& engine) {
    lib::RegisterRoutines(engine, kRoutines);
}

} // namespace corvane::script
