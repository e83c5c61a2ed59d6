/*
 * Connects the scripts' date and time routines to the calendar and locale functions in lib. The
 * routines pass dates and times as one floating-point number, decode it into parts to take it
 * apart or format it, and encode parts to build it. Input that can't be encoded, decoded or read
 * ends in the "Invalid date" error, unless the script supplied a default. RegisterDateTimeRoutines
 * gives the engine the type and the table that ties each Pascal declaration to its function.
 */
#include "script/lib/ifpsdate.h"

#include "script/lib/DateCalc.h"
#include "script/lib/LocaleDates.h"
#include "script/lib/RoutineSupport.h"

namespace corvane::script {

namespace {

using lib::Arg;
using lib::TDecodedDateTime;

// Serves times as well as dates, so a refused time also reports "Invalid date".
uint16_t InvalidDate(TIfPasScript& engine) {
    return lib::CustomError(engine, "Invalid date");
}

int WordArg(TIFNamedVariableList& args, uint32_t n) {
    return static_cast<int>(ReadInteger(Arg(args, n)));
}

uint16_t EncodeDate(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    const std::optional<double> date =
        lib::EncodeDateValue(WordArg(args, 0), WordArg(args, 1), WordArg(args, 2));
    // The result is written only after this test, so a refused date leaves it untouched.
    if (!date) return InvalidDate(engine);
    WriteReal(result, *date);
    return ENoError;
}

uint16_t EncodeTime(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    const std::optional<double> time =
        lib::EncodeTimeValue(WordArg(args, 0), WordArg(args, 1), WordArg(args, 2), WordArg(args, 3));
    if (!time) return InvalidDate(engine);
    WriteReal(result, *time);
    return ENoError;
}

// Values outside the years 1 to 9999 have no date to give: "Invalid date".
uint16_t DecodeDate(TIfPasScript& engine, TIfVariant*, TIFNamedVariableList& args) {
    const std::optional<TDecodedDateTime> when =
        lib::DecodeDateTimeValue(static_cast<double>(ReadReal(Arg(args, 0))));
    if (!when) return InvalidDate(engine);
    // The var arguments are written only once decoding has succeeded, so a failed call leaves all
    // three as they were.
    WriteInteger(Arg(args, 1), when->date.year);
    WriteInteger(Arg(args, 2), when->date.month);
    WriteInteger(Arg(args, 3), when->date.day);
    return ENoError;
}

// Decodes the whole value although only the time is wanted, so a date part out of range fails here
// too.
uint16_t DecodeTime(TIfPasScript& engine, TIfVariant*, TIFNamedVariableList& args) {
    const std::optional<TDecodedDateTime> when =
        lib::DecodeDateTimeValue(static_cast<double>(ReadReal(Arg(args, 0))));
    if (!when) return InvalidDate(engine);
    WriteInteger(Arg(args, 1), when->time.hour);
    WriteInteger(Arg(args, 2), when->time.minute);
    WriteInteger(Arg(args, 3), when->time.second);
    WriteInteger(Arg(args, 4), when->time.msec);
    return ENoError;
}

// Has no way to report an error: parts that can't be encoded become 0. The callers pass parts
// taken from the current clock.
double DateValue(const lib::TDateParts& d) {
    return lib::EncodeDateValue(d.year, d.month, d.day).value_or(0);
}

double TimeValue(const lib::TTimeParts& t) {
    return lib::EncodeTimeValue(t.hour, t.minute, t.second, t.msec).value_or(0);
}

uint16_t Date(TIfPasScript&, TIfVariant* result, TIFNamedVariableList&) {
    WriteReal(result, DateValue(lib::CurrentDateTime().date));
    return ENoError;
}

uint16_t Time(TIfPasScript&, TIfVariant* result, TIFNamedVariableList&) {
    WriteReal(result, TimeValue(lib::CurrentDateTime().time));
    return ENoError;
}

uint16_t Now(TIfPasScript&, TIfVariant* result, TIFNamedVariableList&) {
    // One clock reading supplies both halves. Two readings around midnight could pair the old day
    // with the new day's 00:00, which is almost a day off.
    const TDecodedDateTime now = lib::CurrentDateTime();
    WriteReal(result, lib::CombineDateTime(DateValue(now.date), TimeValue(now.time)));
    return ENoError;
}

// Writes the text of the date and time argument 0 stands for, by `format`.
template <class Format>
uint16_t DateTimeToText(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args, Format format) {
    const std::optional<TDecodedDateTime> when =
        lib::DecodeDateTimeValue(static_cast<double>(ReadReal(Arg(args, 0))));
    if (!when) return InvalidDate(engine);
    // format sees only values that were decoded, so the lambdas passed in need no error path of
    // their own.
    WriteText(result, format(*when));
    return ENoError;
}

uint16_t DateToStr(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    return DateTimeToText(engine, result, args,
                          [](const TDecodedDateTime& w) { return lib::ShortDateText(w.date); });
}

uint16_t TimeToStr(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    return DateTimeToText(engine, result, args,
                          [](const TDecodedDateTime& w) { return lib::LongTimeText(w.time); });
}

uint16_t DateTimeToStr(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    return DateTimeToText(engine, result, args, [](const TDecodedDateTime& w) {
        const lib::TTimeParts& t = w.time;
        // Midnight to the exact millisecond is shown as the date alone, so a value with no time
        // part reads as a plain date. One millisecond later the time is added.
        const bool midnight = t.hour == 0 && t.minute == 0 && t.second == 0 && t.msec == 0;
        return midnight ? lib::ShortDateText(w.date)
                        : lib::ShortDateText(w.date) + ' ' + lib::LongTimeText(t);
    });
}

// Gives nothing in two cases: the text doesn't parse as a date, or its parts parse but
// EncodeDateValue refuses them.
std::optional<double> ReadDate(const std::string& text) {
    const std::optional<lib::TDateParts> date = lib::ParseLocaleDate(text);
    if (!date) return std::nullopt;
    return lib::EncodeDateValue(date->year, date->month, date->day);
}

// Works in the same two steps as ReadDate, with EncodeTimeValue able to refuse the parsed parts.
std::optional<double> ReadTime(const std::string& text) {
    const std::optional<lib::TTimeParts> time = lib::ParseLocaleTime(text);
    if (!time) return std::nullopt;
    return lib::EncodeTimeValue(time->hour, time->minute, time->second, time->msec);
}

// A date, a date followed by a blank and a time, or a time alone (on day 0).
std::optional<double> ReadDateTime(const std::string& text) {
    // The whole text is tried as a date first, so a date that contains blanks itself is not split.
    if (const std::optional<double> date = ReadDate(text)) return date;
    // Tries each blank as the split, from the left, until the left part reads as a date and the
    // right part as a time. Where the locale accepts 5/6/2024 as a date, "5/6/2024 3:15 pm" splits
    // at its first blank and "3:15 pm" goes to ReadTime whole.
    for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
        const std::optional<double> date = ReadDate(text.substr(0, blank));
        const std::optional<double> time = date ? ReadTime(text.substr(blank + 1)) : std::nullopt;
        if (time) return lib::CombineDateTime(*date, *time);
    }
    return ReadTime(text);
}

// Reads argument 0 with Read; when it is no date, the default of argument 1 or else the error.
template <bool WithDefault, std::optional<double> (*Read)(const std::string&)>
uint16_t StrTo(TIfPasScript& engine, TIfVariant* result, TIFNamedVariableList& args) {
    // Read is a template argument so that each combination is a plain function that fits
    // kRoutines. Argument 1 is touched only in the variants declared with a Default, since `if
    // constexpr` drops the other branch.
    const std::optional<double> value = Read(lib::TextArg(args, 0));
    if (value)
        WriteReal(result, *value);
    else if constexpr (WithDefault)
        WriteReal(result, ReadReal(Arg(args, 1)));
    else
        return InvalidDate(engine);
    return ENoError;
}

// The order of the parameters must match the argument numbers used in the functions: for
// DecodeDate, DateTime is 0 and Year, Month and Day are 1 to 3.
constexpr lib::TRoutineEntry kRoutines[] = {
    {"function EncodeDate(Year, Month, Day: Word): TDateTime;", EncodeDate},
    {"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime;", EncodeTime},
    {"procedure DecodeDate(DateTime: TDateTime; var Year, Month, Day: Word);", DecodeDate},
    {"procedure DecodeTime(DateTime: TDateTime; var Hour, Min, Sec, MSec: Word);", DecodeTime},
    {"function Date: TDateTime;", Date},
    {"function Time: TDateTime;", Time},
    {"function Now: TDateTime;", Now},
    {"function DateToStr(DateTime: TDateTime): string;", DateToStr},
    {"function TimeToStr(DateTime: TDateTime): string;", TimeToStr},
    {"function DateTimeToStr(DateTime: TDateTime): string;", DateTimeToStr},
    {"function StrToDate(S: string): TDateTime;", StrTo<false, ReadDate>},
    {"function StrToDateDef(S: string; Default: TDateTime): TDateTime;", StrTo<true, ReadDate>},
    {"function StrToTime(S: string): TDateTime;", StrTo<false, ReadTime>},
    {"function StrToTimeDef(S: string; Default: TDateTime): TDateTime;", StrTo<true, ReadTime>},
    {"function StrToDateTime(S: string): TDateTime;", StrTo<false, ReadDateTime>},
    {"function StrToDateTimeDef(S: string; Default: TDateTime): TDateTime;", StrTo<true, ReadDateTime>},
};

} // namespace

void RegisterDateTimeRoutines(TIfPasScript& engine) {
    // Registered before the routines because their declarations name TDateTime.
    engine.RegisterNamedType("TDateTime", "Double");
    lib::RegisterRoutines(engine, kRoutines);
}

} // namespace corvane::script
