/*
 * Shows the program's quick help as one text in a window of its own. The text is a constant
 * compiled into the program, and the constructor does all the work: it converts the constant,
 * hands it to the text widget and lets that widget fill the window. Nothing is read from a file,
 * so changing the help means changing the constant.
 */
#include "ui/HelpF.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace corvane {

namespace {
// The adjacent pieces are joined into a single string, so each needs its own \n; without it the
// next line would run on directly. Blanks set the columns and must be counted in the text as
// shown, where \" is one character rather than two.
const char* const kQuickHelp =
    "Corvane quick help\n"
    "\n"
    "Connect: choose the port, speed and framing, then press Connect.\n"
    "COM numbers map to devices in the [Ports] section of ~/.config/corvane/corvane.ini.\n"
    "\n"
    "Keys in the main window\n"
    "  F1..F12        send macros 1 to 12\n"
    "  Ctrl+F1..F12   send macros 13 to 24\n"
    "  Esc            clear the receive box\n"
    "  Alt+P          go to the port list; Alt+C connects or disconnects\n"
    "  Up, Down       lines sent before, in the transmit line\n"
    "  Ctrl+F         find in the receive box; Ctrl+Shift+F finds a hex sequence\n"
    "  Tab, Space     reach and switch the DTR and RTS lamps\n"
    "\n"
    "Transmit line (macro format)\n"
    "  #065           the byte with decimal code 065 (## sends #)\n"
    "  $41            the byte with hexadecimal code 41 ($$ sends $)\n"
    "  #013#010       CR LF\n"
    "  %DLYnnnn       wait nnnn ms before the next byte\n"
    "  %BRKnnnn       a break of nnnn ms, before the bytes\n"
    "  %XORnn %SUMnn  XOR / sum of the bytes from index nn on\n"
    "  %CBRnnnnn      change the speed to a standard rate\n"
    "  %Mnn           send bank macro 1 to 12\n"
    "  %LOGS %LOGE    start / stop the capture log\n"
    "  %RUN\"cmd\"     start a command line\n"
    "  %URL\"target\"  open a URL or document\n"
    "  %SCRS\"file\"   run a script file; %SCRE stops it\n"
    "\n"
    "Typing into the transmit box sends every key as it is, without macro processing.\n"
    "\n"
    "Scripts (Scripting window; corvane-script FILE.csc runs them without windows)\n"
    "  Port      ComSendChr(b) ComSendStr(s) ComSendMacro(s) ComReadChr ComReadLn\n"
    "            ComRead(var s; n) ComSetRTS(b) ComSetDTR(b) ComSendBreak ComConnect\n"
    "            ComBaud('9600') ComDataBits('8') ComParity('none')\n"
    "  Graph     Graph_Rx(b) Graph_Text(x, y, s) Graph_Clear Graph_Point(x, y, 'R')\n"
    "  Desktop   Writeln(s) Readln(var s) ShowMessage(s) Delay(ms) Beep Random(n)\n"
    "            RunApl(cmd) Browse(url) OpenFile(name) WriteToFile(name, s)\n"
    "            GetTimeStr GetDateStr StrCpy(a, b)\n"
    "  Library   IntToStr StrToInt Copy Pos Length Uppercase FloatToStr Now DateTimeToStr\n"
    "            TForm TButton TEdit TLabel TMemo TStringList ... (see docs/guide.md)\n"
    "Double click a panel to shrink it, click it to show it again.\n";
}

// With a parent given, the Qt::Tool flag still makes this a separate window instead of an area
// inside the parent.
THelpForm::THelpForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Quick Help"));
    resize(460, 420);
    // Latin-1 turns each byte into one character, so the help text should stay plain ASCII: a
    // letter saved as two UTF-8 bytes would appear as two wrong characters.
    HelpMemo = new QPlainTextEdit(QString::fromLatin1(kQuickHelp), this);
    HelpMemo->setObjectName(QStringLiteral("HelpMemo"));
    HelpMemo->setAccessibleName(QStringLiteral("Quick help text"));
    // The text can still be selected and copied.
    HelpMemo->setReadOnly(true);
    // The text's tables line up in columns of blanks.
    HelpMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    // Without margins the text reaches the window's edges and grows with it.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HelpMemo);
}

} // namespace corvane
