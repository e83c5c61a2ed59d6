/*
 * Provides the script window: an editor, a debug pane, and the engine that runs the edited text. A
 * Run click converts the text, prepares it, runs its main block and then shows either the end or
 * the error with the caret moved to it. While a script runs, the statement handler polls events,
 * which lets a Stop click take effect. Two flags track this: m_runState says whether the script
 * should go on, and m_engineInUse whether a run has yet to return, since Stop changes the first
 * while the engine is still on the call stack.
 */
#include "script/host/scriptF.h"

#include "platform/FormStorage.h"
#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/LocaleText.h"
#include "platform/Services.h"
#include "platform/WholeFile.h"
#include "script/host/ScriptMainWindow.h"
#include "script/lib/ScriptLibraries.h"
#include "widgets/StatusPanel.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane {

// The host speaks the engine's language throughout.
using namespace script;

namespace {
const char* const kFilter = "Corvane Script (*.csc)|*.csc|All files (*.*)|*.*";
const char* const kDefaultExt = "*.csc";

} // namespace

// Whatever way a run leaves the Run click, the window is idle again afterwards, and a Run
// pressed while a stopped run was returning starts now.
class TscriptForm::RunScope {
public:
    // Expects runBtnClick to have set the Running state already; only the engine flag is raised
    // here.
    explicit RunScope(TscriptForm& form) : m_form(form) { m_form.m_engineInUse = true; }
    // Runs on an exception too. The state must be Idle before showIdleButtons, which derives the
    // buttons from it.
    ~RunScope() {
        m_form.m_runState = RunState::Idle;
        m_form.showIdleButtons();
        m_form.m_engineInUse = false;
        if (m_form.m_runPending) {
            // Clearing the flag first makes one remembered click start one run. The zero timer
            // delays that run until the current click has unwound, so no run starts inside this
            // destructor, and naming the form as context drops the call if the form is destroyed
            // first.
            m_form.m_runPending = false;
            QTimer::singleShot(0, &m_form, [form = &m_form] { guarded([form] { form->runBtnClick(); }); });
        }
    }
    // A copy would end the run state a second time from its own destructor.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    TscriptForm& m_form;
};

TscriptForm::TscriptForm(ScriptMainWindow& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_main(mainWindow),
      m_routines(mainWindow, [this](const std::string& line) { writeDebugLine(line); }) {
    // The widgets come first: FormStorage is given the script memo's lines to handle, and the
    // callback passed to m_routines writes to Memo1, so no script line may be written before this
    // call.
    setupUi();
    new FormStorage(this, QString(), {QStringLiteral("scriptMemo.Lines")}, false);
    FormCreate();
}

TscriptForm::~TscriptForm() = default;

QStringList TscriptForm::exampleScript() {
    // The inner loop polls ComReadChr until it gives a non-zero byte. Such a busy loop can still
    // be stopped because statementHandler polls events during the run. The last loop sends the
    // codes 65 to 90, the letters A to Z.
    return {"program ScriptTest;",
            "",
            "const STRING1 = 'first test';",
            "",
            "var i: longint;",
            "begin",
            "  writeln(STRING1);",
            "  comsendstr(STRING1);",
            "  while not(i=27) do // wait for ESC char",
            "  begin",
            "    i:=0;",
            "    while i=0 do i:=ComReadChr();",
            "      if (i=ord('1')) then writeln('Test 1...');",
            "      if (i=ord('2')) then writeln('Test 2...');",
            "      if (i=ord('3')) then writeln('Test 3...');",
            "  end;",
            "  writeln('while loop exit');",
            "  ",
            "  // send alphabet",
            "  for i:=65 to 90 do",
            "  begin",
            "    comsendchr(i);",
            "  end;",
            "end."};
}

// The creation text lands in a script comment, so it must be a single line; anything after a line
// break would be read as code.
QStringList TscriptForm::newScriptTemplate(const QString& created) {
    return {"//******************************",
            "// Corvane Script",
            "// Created: " + created,
            "//******************************",
            "program test;",
            "begin",
            "  // your code",
            "end."};
}

void TscriptForm::setupUi() {
    setObjectName(QStringLiteral("scriptForm"));
    setWindowTitle(QStringLiteral("Simple scripting (experimental)"));
    resize(560, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 0);
    auto* buttons = new QHBoxLayout;
    // Stores the new button in the member passed by reference and appends it to the row, so the
    // order of the calls below is the order from left to right.
    const auto button = [this, buttons](QPushButton*& b, const char* name, const char* caption) {
        b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(runBtn, "runBtn", "Run");
    button(stopBtn, "stopBtn", "Stop");
    button(openBtn, "openBtn", "Open");
    button(saveBtn, "saveBtn", "Save");
    button(newBtn, "newBtn", "New");
    button(closeBtn, "closeBtn", "Close");
    Label1 = new QLabel(QStringLiteral("Click Help button to see\nsupported commands."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    buttons->addWidget(Label1, 1);
    column->addLayout(buttons);

    // Fills the memo pointer passed by reference and returns the surrounding box, which the caller
    // places. The box is the memo's parent and so owns it.
    const auto memoBox = [this](const char* title, const char* name, const char* description,
                                QPlainTextEdit*& memo) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* inner = new QVBoxLayout(box);
        inner->setContentsMargins(2, 2, 2, 2);
        memo = new QPlainTextEdit(box);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setAccessibleName(QString::fromLatin1(description));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        inner->addWidget(memo);
        return box;
    };
    // The stretch factors 3 and 1 share out the spare height: with 400 pixels to divide, the
    // script box gets about 300 and the debug box about 100.
    column->addWidget(memoBox("Script", "scriptMemo", "Script", scriptMemo), 3);
    column->addWidget(memoBox("Debug", "Memo1", "Script output", Memo1), 1);
    QFont editorFont(QStringLiteral("Courier New"));
    editorFont.setStyleHint(QFont::TypeWriter);
    scriptMemo->setFont(editorFont);
    scriptMemo->setPlainText(exampleScript().join(QLatin1Char('\n')));
    // The filter is how eventFilter sees the editor's key presses without a subclass of the
    // editor.
    scriptMemo->installEventFilter(this);
    Memo1->setReadOnly(true);
    // A long run writes without end into the read-only pane; an undo history would double it.
    Memo1->setUndoRedoEnabled(false);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setAccessibleName(QStringLiteral("Status bar"));
    bar->setSizeGripEnabled(false);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        // Panel 0 is the one that runPrepared and reportError write to, hence its own name and
        // greater width.
        m_panels[i] =
            new StatusPanel(i == 0 ? QStringLiteral("Script state") : QStringLiteral("Status"), bar);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(i == 0 ? 200 : 50);
        bar->addWidget(m_panels[i]);
    }
    column->addWidget(bar);

    // Clicks that may throw, for instance when a file cannot be opened, go through guarded; Stop
    // and Close are connected directly.
    connect(runBtn, &QPushButton::clicked, this, [this] { guarded([this] { runBtnClick(); }); });
    connect(stopBtn, &QPushButton::clicked, this, &TscriptForm::stopBtnClick);
    connect(openBtn, &QPushButton::clicked, this, [this] { guarded([this] { openBtnClick(); }); });
    connect(saveBtn, &QPushButton::clicked, this, [this] { guarded([this] { saveBtnClick(); }); });
    connect(newBtn, &QPushButton::clicked, this, [this] { guarded([this] { newBtnClick(); }); });
    connect(closeBtn, &QPushButton::clicked, this, &TscriptForm::closeBtnClick);
    showIdleButtons();
}

void TscriptForm::FormCreate() {
    // Both handlers capture this form, so the engine must not call them after the form is gone.
    m_engine.StatementHandler = [this](void*, TIfPasScript&, int32_t) { return statementHandler(); };
    m_engine.UnitRequestHandler = [this](void*, TIfPasScript& engine, const std::string& unit) {
        return registerUnit(engine, unit);
    };
    m_engine.NestingLimit = 1000;
    m_engine.ArrayLengthLimit = kScriptArrayLengthLimit;
    m_fileName.clear();
    m_modified = false;
    // Seeding happens as the form is set up, not at each Run, so a later run carries on with the
    // random sequence.
    m_routines.Randomize();
}

uint16_t TscriptForm::registerUnit(TIfPasScript& engine, const std::string& unit) {
    // The comparison is exact, so the name has to arrive in capitals.
    if (unit != "SYSTEM") return EUnitNotFound; // only SYSTEM has anything to give
    RegisterScriptLibraries(engine);
    m_routines.Register(engine);
    return 0;
}

uint16_t TscriptForm::statementHandler() {
    // Polling comes before the test so that a Stop click handled in this very poll ends the run
    // now, not one statement later.
    m_events.poll();
    if (m_runState == RunState::Idle) return EExitCommand;
    // A handler of a script-built window may have failed while the events ran; the run ends
    // with its error rather than losing it.
    return m_engine.CurrentErrorCode();
}

void TscriptForm::showIdleButtons() {
    // Reads m_runState alone, so callers change the state first. After Stop, Run is therefore
    // enabled even while the engine is still returning.
    const bool idle = m_runState == RunState::Idle;
    runBtn->setEnabled(idle);
    stopBtn->setEnabled(!idle);
}

void TscriptForm::runBtnClick() {
    if (m_runState != RunState::Idle) return;
    // Stopped, but the earlier run is still on the call stack below this click: it is only
    // remembered, and RunScope starts it later. Entering the engine here would nest two runs.
    if (m_engineInUse) {
        m_runPending = true;
        return;
    }
    m_runState = RunState::Running;
    showIdleButtons();
    // The editor separates lines with a single LF, while the engine gets CR LF. Error positions
    // thus count two characters per line break, which reportError corrects.
    const std::string text =
        toBytes(scriptMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    {
        RunScope scope(*this);
        Memo1->clear();
        runPrepared(text);
    }
    // The inner block has closed by now, so the window is already idle when the engine lets go of
    // the run's state.
    m_engine.ReleaseRunState();
}

void TscriptForm::runPrepared(const std::string& text) {
    m_engine.PrepareScript(text);
    if (m_engine.CurrentErrorCode() == ENoError) {
        m_panels[0]->setText(QStringLiteral("Running..."));
        m_main.setScriptState(QStringLiteral("Script is running..."));
        m_engine.RunMainBlock();
    }
    // Tested again because this covers both a failed preparation, where the main block was
    // skipped, and an error during the run.
    if (m_engine.CurrentErrorCode() == ENoError) {
        m_panels[0]->setText(QStringLiteral("End"));
        m_main.setScriptState(QStringLiteral("Script finished"));
    } else {
        reportError(text);
    }
}

void TscriptForm::reportError(const std::string& text) {
    m_panels[0]->setText(QStringLiteral("Error"));
    const int32_t position = m_engine.CurrentErrorPosition();
    writeDebugLine("Error: " + m_engine.CurrentErrorModule() + "(" + std::to_string(position) + ") " +
                   ErrorText(m_engine.CurrentErrorCode(), m_engine.CurrentErrorParam()));
    // A negative position names no place in the text, so the caret stays where it is.
    if (position < 0) return;
    // The prepared text has CR LF line breaks where the editor has one character.
    const size_t end = std::min(static_cast<size_t>(position), text.size());
    int caret = static_cast<int>(end);
    // Takes one off for each CR LF pair lying wholly before the position. In "a", CR, LF, "bc" an
    // error at 3, the letter b, has one such pair, so the caret goes to 2, where the editor has
    // that b.
    for (size_t i = 0; i + 1 < end; ++i)
        if (text[i] == '\r' && text[i + 1] == '\n') --caret;
    QTextCursor cursor = scriptMemo->textCursor();
    // characterCount includes the closing paragraph mark, so the last valid position is one less.
    // The limit also matters when the user shortened the text during the run.
    cursor.setPosition(std::min(caret, scriptMemo->document()->characterCount() - 1));
    scriptMemo->setTextCursor(cursor);
}

void TscriptForm::writeDebugLine(const std::string& line) {
    // appendPlainText starts a new paragraph for each call, so callers pass the line without a
    // line end.
    Memo1->appendPlainText(fromBytes(line));
}

void TscriptForm::stopBtnClick() {
    if (m_runState == RunState::Idle) return;
    // Only the state changes here. The engine learns of it at the next statementHandler call,
    // which then returns EExitCommand.
    m_runState = RunState::Idle;
    showIdleButtons();
}

void TscriptForm::loadFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw CorvaneError(
            toBytes(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString())));
    QString text = QString::fromLatin1(file.readAll());
    // CR LF pairs are replaced before single CRs; in the other order each pair would become two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Drops just one final line break, the one saveBtnClick adds after the last line, so a saved
    // text opens unchanged and blank lines at its end survive.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    scriptMemo->setPlainText(text);
}

void TscriptForm::openBtnClick() {
    const auto name = services().openFileName({QStringLiteral("Open"), QString::fromLatin1(kFilter), 1,
                                               QString::fromLatin1(kDefaultExt), QString()});
    if (!name) return;
    // If loading throws, the lines below are skipped, and the file name, the modified flag and the
    // debug pane keep their old values.
    loadFile(*name);
    m_modified = false;
    Memo1->clear();
    m_fileName = *name;
}

void TscriptForm::saveBtnClick() {
    const auto name = services().saveFileName({QStringLiteral("Save As"), QString::fromLatin1(kFilter), 1,
                                               QString::fromLatin1(kDefaultExt), QString()});
    if (!name) return;
    m_fileName = *name;
    QByteArray bytes;
    // Each line gets a CR LF, including the last. An empty editor still yields one empty line, so
    // the file holds just CR LF, which loadFile turns back into an empty text.
    for (const QString& line : scriptMemo->toPlainText().split(QLatin1Char('\n')))
        bytes += line.toLatin1() + "\r\n";
    writeWholeFile(*name, bytes);
    // Cleared only after the write, so an exception from it leaves the text marked as modified.
    m_modified = false;
}

void TscriptForm::newBtnClick() {
    if (m_modified && services().confirm(QStringLiteral("Save changes?")))
        guarded([this] { saveBtnClick(); });
    scriptMemo->setPlainText(newScriptTemplate(dateTimeText(services().now())).join(QLatin1Char('\n')));
}

void TscriptForm::closeBtnClick() {
    close();
}

void TscriptForm::scriptMemoKeyPress() {
    m_modified = true;
}

bool TscriptForm::eventFilter(QObject* watched, QEvent* event) {
    // Setting the flag from key presses means that setPlainText in Open and New does not mark the
    // text as modified. The event is only observed and goes on to the base class, so typing works
    // as usual.
    if (watched == scriptMemo && event->type() == QEvent::KeyPress) scriptMemoKeyPress();
    return QWidget::eventFilter(watched, event);
}

} // namespace corvane
