/*
 * Gives scripts a set of native routines for the serial port, the graph, dialogs, files, time and
 * random numbers. One table, kRoutines, drives both ends: Register hands the engine each row's
 * declaration together with the same dispatcher, and at call time Dispatch looks the called name
 * up in that table and runs the matching member function. A routine reads its arguments by
 * position, acts through the main window or the desktop services, and answers through the result
 * or through a reference argument. The random generator is the only state that the routines
 * themselves change here.
 */
#include "script/host/PortRoutines.h"

#include "graph/RxGraph.h"
#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/LocaleText.h"
#include "platform/Services.h"
#include "platform/Wait.h"
#include "script/host/ScriptMainWindow.h"
#include "serial/ComDrv32.h"

#include <QFile>
#include <array>
#include <chrono>
#include <cstring>
#include <thread>

namespace corvane {

// The host speaks the engine's language throughout.
using namespace script;

namespace {
// Positions count from 0 in the order of the declaration, so in Graph_Text the coordinates are 0
// and 1 and the text is 2.
std::string textArg(TIFNamedVariableList& args, uint32_t i) {
    std::string text;
    ReadText(args.Value(i), text);
    return text;
}

int64_t intArg(TIFNamedVariableList& args, uint32_t i) {
    return ReadInteger(args.Value(i));
}

// The item whose text equals `text` exactly, or -1.
template <size_t N> int itemOf(const std::array<const char*, N>& items, const std::string& text) {
    // The whole text must match, case and blanks included: "9600" gives 4 in the baud rate list,
    // while "09600" or "9600 " gives -1.
    for (size_t i = 0; i < N; ++i)
        if (text == items[i]) return static_cast<int>(i);
    return -1;
}

// The position in these lists is what selectChoice receives, so their order must stay that of the
// items in the main window's choices. Inserting a rate in the middle shifts the number of each
// later one.
constexpr std::array<const char*, 12> kBaudRates{"600",   "1200",  "2400",  "4800",  "9600",  "14400",
                                                 "19200", "28800", "38400", "56000", "57600", "115200"};
constexpr std::array<const char*, 4> kDataBits{"5", "6", "7", "8"};
constexpr std::array<const char*, 5> kParities{"none", "odd", "even", "mark", "space"};
} // namespace

// The upper-case name must be the declared name in capitals, because Dispatch compares it exactly
// with the name of the called procedure. A new routine needs a row here and a member function. The
// parameter order in the declaration fixes the positions the member function reads.
const PortRoutines::Entry PortRoutines::kRoutines[] = {
    {"procedure ComSendChr(txchr: byte)", "COMSENDCHR", &PortRoutines::ComSendChr},
    {"function ComReadChr: byte", "COMREADCHR", &PortRoutines::ComReadChr},
    {"function ComReadLn: string", "COMREADLN", &PortRoutines::ComReadLn},
    {"procedure ComRead(var s: string; i: LongInt)", "COMREAD", &PortRoutines::ComRead},
    {"procedure Delay(I: LongInt)", "DELAY", &PortRoutines::Delay},
    {"procedure Beep", "BEEP", &PortRoutines::Beep},
    {"procedure Graph_Rx(enable: boolean)", "GRAPH_RX", &PortRoutines::Graph_Rx},
    {"procedure Graph_Text(x: integer; y: integer; text: string)", "GRAPH_TEXT", &PortRoutines::Graph_Text},
    {"procedure Graph_Clear", "GRAPH_CLEAR", &PortRoutines::Graph_Clear},
    {"procedure Graph_Point(x: integer; y: integer; col: string)", "GRAPH_POINT", &PortRoutines::Graph_Point},
    {"procedure ComSetRTS(state: boolean)", "COMSETRTS", &PortRoutines::ComSetRTS},
    {"procedure ComSetDTR(state: boolean)", "COMSETDTR", &PortRoutines::ComSetDTR},
    {"procedure ShowMessage(s: string)", "SHOWMESSAGE", &PortRoutines::ShowMessage},
    {"procedure ComSendStr(s: string)", "COMSENDSTR", &PortRoutines::ComSendStr},
    {"procedure ComSendMacro(s: string)", "COMSENDMACRO", &PortRoutines::ComSendMacro},
    {"procedure Writeln(s: string)", "WRITELN", &PortRoutines::Writeln},
    {"procedure Readln(var s: string)", "READLN", &PortRoutines::Readln},
    {"procedure ComBaud(s: string)", "COMBAUD", &PortRoutines::ComBaud},
    {"procedure ComDataBits(s: string)", "COMDATABITS", &PortRoutines::ComDataBits},
    {"procedure ComParity(s: string)", "COMPARITY", &PortRoutines::ComParity},
    {"procedure ComConnect", "COMCONNECT", &PortRoutines::ComConnect},
    {"function ComIsOpen: boolean", "COMISOPEN", &PortRoutines::ComIsOpen},
    {"procedure ComSendBreak", "COMSENDBREAK", &PortRoutines::ComSendBreak},
    {"function Random(I: Longint): Longint", "RANDOM", &PortRoutines::Random},
    {"function StrCpy(s1: string; s2: string): string", "STRCPY", &PortRoutines::StrCpy},
    {"procedure RunApl(alpfilename: string)", "RUNAPL", &PortRoutines::RunApl},
    {"procedure Browse(url: string)", "BROWSE", &PortRoutines::Browse},
    {"procedure OpenFile(filename: string)", "OPENFILE", &PortRoutines::OpenFile},
    {"function GetTimeStr: string", "GETTIMESTR", &PortRoutines::GetTimeStr},
    {"function GetDateStr: string", "GETDATESTR", &PortRoutines::GetDateStr},
    {"procedure WriteToFile(filename: string; text: string)", "WRITETOFILE", &PortRoutines::WriteToFile},
};

// Until Randomize is called, the generator has the default seed of std::mt19937 and would draw the
// same numbers in each program run.
PortRoutines::PortRoutines(ScriptMainWindow& mainWindow, std::function<void(const std::string&)> writeLine)
    : m_main(mainWindow), m_writeLine(std::move(writeLine)) {}

void PortRoutines::Randomize() {
    // Narrowing the clock count to the seed type keeps its low bits, the ones that change fastest.
    m_random.seed(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void PortRoutines::Register(TIfPasScript& engine) {
    // The dispatcher captures this object by pointer, so the object must stay alive and in place
    // for as long as the engine can call a routine.
    const THostRoutine dispatcher = [this](TIfPasScript&, void*, TProcedure& proc, TIfVariant* result,
                                           TIFNamedVariableList& args) {
        return Dispatch(proc, result, args);
    };
    for (const Entry& entry : kRoutines)
        engine.RegisterHostRoutine(dispatcher, entry.declaration);
}

// A linear search by name. The return value is 0 in each case, even for a name without a row, so a
// routine reports failure by throwing, as WriteToFile does.
uint16_t PortRoutines::Dispatch(TProcedure& proc, Result result, Args& args) {
    for (const Entry& entry : kRoutines)
        if (proc.name == entry.upperName) {
            (this->*entry.run)(result, args);
            break;
        }
    return 0;
}

void PortRoutines::ComSendChr(Result, Args& args) {
    // The value is cut to one byte, so 321 sends the same character as 65. The count form of the
    // string constructor keeps a zero byte as a text of length 1, where a C string would become
    // empty.
    m_main.portDriver().SendText(std::string(1, static_cast<char>(intArg(args, 0))));
}

void PortRoutines::ComReadChr(Result result, Args&) {
    // This takes the main window's latch, whereas ComRead asks the port driver for its pending
    // data.
    WriteInteger(result, m_main.takeReceivedByte());
}

void PortRoutines::ComReadLn(Result result, Args&) {
    WriteText(result, m_main.takeReceivedLine());
}

void PortRoutines::ComRead(Result, Args& args) {
    std::string text;
    m_main.portDriver().ReadPending(text);
    // The first parameter is declared var: following the reference makes the write reach the
    // script's own variable.
    WriteText(FollowReference(args.Value(0)), text);
}

void PortRoutines::Delay(Result, Args& args) {
    const int64_t ms = intArg(args, 0);
    // Clamping comes before the narrowing, since 3000000000 would otherwise wrap to a negative
    // int; it becomes 2147483647 instead.
    waitMs(static_cast<int>(std::clamp<int64_t>(ms, INT32_MIN, INT32_MAX)));
}

void PortRoutines::Beep(Result, Args&) {
    services().beep();
}

void PortRoutines::Graph_Rx(Result, Args& args) {
    m_main.rxGraph().Graph_Rx(ReadBoolean(args.Value(0)));
}

void PortRoutines::Graph_Text(Result, Args& args) {
    m_main.rxGraph().Graph_Text(static_cast<int>(intArg(args, 0)), static_cast<int>(intArg(args, 1)),
                                textArg(args, 2));
}

void PortRoutines::Graph_Clear(Result, Args&) {
    m_main.rxGraph().Graph_Clear();
}

void PortRoutines::Graph_Point(Result, Args& args) {
    m_main.rxGraph().Graph_Point(static_cast<int>(intArg(args, 0)), static_cast<int>(intArg(args, 1)),
                                 textArg(args, 2));
}

void PortRoutines::ComSetRTS(Result, Args& args) {
    m_main.portDriver().SetRTS(ReadBoolean(args.Value(0)));
}

void PortRoutines::ComSetDTR(Result, Args& args) {
    m_main.portDriver().SetDTR(ReadBoolean(args.Value(0)));
}

void PortRoutines::ShowMessage(Result, Args& args) {
    services().message(fromBytes(textArg(args, 0)));
}

void PortRoutines::ComSendStr(Result, Args& args) {
    m_main.portDriver().SendText(textArg(args, 0));
}

void PortRoutines::ComSendMacro(Result, Args& args) {
    m_main.sendMacro(textArg(args, 0));
}

void PortRoutines::Writeln(Result, Args& args) {
    // The line goes to the callback given to the constructor, so this class need not know which
    // window shows it.
    m_writeLine(textArg(args, 0));
}

void PortRoutines::Readln(Result, Args& args) {
    const auto entered = services().inputBox(QStringLiteral("Script"), QStringLiteral("Readln:"), QString());
    // The variable is written in either case: a dialog that returns no value stores an empty text,
    // just as an empty entry does.
    WriteText(FollowReference(args.Value(0)), entered ? toBytes(*entered) : std::string());
}

void PortRoutines::ComBaud(Result, Args& args) {
    // An unknown rate shows a message and leaves the current choice alone; nothing is thrown.
    // "9600" selects item 4.
    const int item = itemOf(kBaudRates, textArg(args, 0));
    if (item < 0)
        services().message(QStringLiteral("Scripting Error: baudrate not supported!"));
    else
        m_main.selectChoice(ScriptMainWindow::Choice::BaudRate, item);
}

void PortRoutines::ComDataBits(Result, Args& args) {
    // The item number is a position, not the number of bits: "8" selects item 3.
    const int item = itemOf(kDataBits, textArg(args, 0));
    if (item < 0)
        services().message(QStringLiteral("Scripting Error: this data bit format is not supported!"));
    else
        m_main.selectChoice(ScriptMainWindow::Choice::DataBits, item);
}

void PortRoutines::ComParity(Result, Args& args) {
    const int item = itemOf(kParities, textArg(args, 0));
    if (item < 0)
        services().message(QStringLiteral("Scripting Error: this parity type is not supported!"));
    else
        m_main.selectChoice(ScriptMainWindow::Choice::Parity, item);
}

void PortRoutines::ComConnect(Result, Args&) {
    m_main.pressConnect();
}

// Lets a script see that the device went away and connect again.
void PortRoutines::ComIsOpen(Result result, Args&) {
    WriteBoolean(result, m_main.portDriver().IsOpen());
}

void PortRoutines::ComSendBreak(Result, Args&) {
    TCommPortDriver& driver = m_main.portDriver();
    driver.SetBreak(true);
    // The line stays in the break state for at least a millisecond, with the calling thread
    // blocked meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver.SetBreak(false);
}

void PortRoutines::Random(Result result, Args& args) {
    const int64_t limit = intArg(args, 0);
    // Nothing below 0 can be drawn from an empty or negative range: such a call gives 0.
    if (limit <= 0) {
        WriteInteger(result, 0);
        return;
    }
    // Both bounds are inclusive, hence the minus one: Random(6) gives 0 to 5. The distribution
    // requires the lower bound not to exceed the upper, which the early return for a limit of 0 or
    // less ensures.
    std::uniform_int_distribution<int64_t> pick(0, limit - 1);
    WriteInteger(result, pick(m_random));
}

void PortRoutines::StrCpy(Result result, Args& args) {
    // Returns the two texts joined and changes neither: "ab" and "cd" give "abcd".
    WriteText(result, textArg(args, 0) + textArg(args, 1));
}

void PortRoutines::RunApl(Result, Args& args) {
    services().startCommand(fromBytes(textArg(args, 0)));
}

void PortRoutines::Browse(Result, Args& args) {
    services().openUrl(fromBytes(textArg(args, 0)));
}

void PortRoutines::OpenFile(Result, Args& args) {
    // Takes the same path as Browse, so the file name is passed to openUrl just as it was written
    // in the script.
    services().openUrl(fromBytes(textArg(args, 0)));
}

void PortRoutines::GetTimeStr(Result result, Args&) {
    WriteText(result, toBytes(longTimeText(services().now().time())));
}

void PortRoutines::GetDateStr(Result result, Args&) {
    WriteText(result, toBytes(shortDateText(services().now().date())));
}

void PortRoutines::WriteToFile(Result, Args& args) {
    const QString name = fromBytes(textArg(args, 0));
    // The file is opened without text translation, so the CR LF is added here and reaches the file
    // unchanged.
    const std::string line = textArg(args, 1) + "\r\n";
    QFile file(name);
    // Append mode creates a missing file and keeps what an existing one holds, so repeated calls
    // add one line each.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw CorvaneError(
            toBytes(QStringLiteral("Cannot open file \"%1\". %2").arg(name, file.errorString())));
    const bool written =
        file.write(line.data(), static_cast<qint64>(line.size())) == static_cast<qint64>(line.size());
    // The error text is fetched before close(), which may reset it. The error state is tested
    // afterwards, because buffered data may fail to reach the file only when closing flushes it.
    const QString error = file.errorString();
    file.close();
    if (!written || file.error() != QFileDevice::NoError)
        throw CorvaneError(toBytes(QStringLiteral("Cannot write file \"%1\". %2").arg(name, error)));
}

} // namespace corvane
