// The main window's receive side: the pipeline's hand-offs, the display options, capture logs,
// lamps and counters, the port listing, and the receive box tools.
#include "app/MainFrm.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/Services.h"
#include "remote/remoteF.h"
#include "responder/reqrespF.h"
#include "serial/ComPortMap.h"
#include "serial/SerialDevices.h"
#include "widgets/FindDialog.h"
#include "widgets/IndicatorLamp.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <cerrno>
#include <cstring>

namespace corvane {

// Wires the main window to the session's receive pipeline and handles the controls around the
// receive box. Received bytes enter through the port driver's callback and go to the session,
// whose pipeline calls back through the hand-offs set here to reach the plots, the responder and
// the remote form. Display choices travel the other way: a changed control copies the widget
// states into the pipeline's options. Lamps and counters are polled by a timer instead of being
// updated as data arrives. The log buttons, port listing and searches work directly on the widgets
// and on the view that manages the receive box.
void TMainForm::connectReceiveSide() {
    ReceivePipeline& pipeline = m_session->pipeline();
    pipeline.showLineState = [this](const QString& text) { setPanelText(3, text); };
    ReceiveHandOffs& h = pipeline.handOffs;
    // The CSV mode decides between the two plot hand-offs, so at most one of them is active: bytes
    // are plotted outside CSV mode, whole lines inside it.
    h.bytePlotActive = [this] { return m_graph.plotting() && !m_graph.csvMode(); };
    h.plotByte = [this](uint8_t b) { m_graph.receivedByte(b); };
    h.linePlotActive = [this] { return m_graph.plotting() && m_graph.csvMode(); };
    h.plotLine = [this](const std::string& line) { m_graph.receivedLine(line); };
    h.responderEnabled = [this] { return reqrespForm->reqrespEnabled(); };
    h.respond = [this](const std::string& line) { reqrespForm->lineReceived(line); };
    h.remoteEnabled = [this] { return remoteForm->remoteEnabled(); };
    h.sendRemote = [this](const std::string& text) { remoteForm->remoteSendToAll(text); };

    // The Dec, Hex and Bin boxes are left out of this loop because their own handlers first show
    // or hide a column and then sync the options.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{RxMemoHex, TCBox, CRLFCBox, LFCBox})
        connect(box, &QAbstractButton::toggled, this, &TMainForm::syncReceiveOptions);
    connect(ChCount0, &QSpinBox::valueChanged, this, &TMainForm::syncReceiveOptions);
    connect(RxClearChr, &QSpinBox::valueChanged, this, &TMainForm::syncReceiveOptions);
    connect(CBoxDec, &QCheckBox::toggled, this, &TMainForm::CBoxDecClick);
    connect(CBoxHex, &QCheckBox::toggled, this, &TMainForm::CBoxHexClick);
    connect(CBoxBin, &QCheckBox::toggled, this, &TMainForm::CBoxBinClick);
    connect(autoscrollCB, &QCheckBox::toggled, this, &TMainForm::autoscrollCBClick);
    connect(ClrRxMemo, &QPushButton::clicked, this, &TMainForm::ClrRxMemoClick);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(StartLog, &QPushButton::clicked, this, &TMainForm::StartLogClick);
    connect(StopLog, &QPushButton::clicked, this, &TMainForm::StopLogClick);
    // Copy2LogClick has no guard of its own, unlike the start and stop handlers, so the guard is
    // put around it here.
    connect(Copy2Log, &QPushButton::clicked, this, [this] { guarded([this] { Copy2LogClick(); }); });
    connect(&ledtimer, &QTimer::timeout, this, &TMainForm::ledtimerTimer);
    connect(DTRLed, &IndicatorLamp::clicked, this, &TMainForm::DTRLedClick);
    connect(RTSLed, &IndicatorLamp::clicked, this, &TMainForm::RTSLedClick);
    connect(SendBrkBtn, &QPushButton::clicked, this, &TMainForm::SendBrkBtnClick);
    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    // Lets this window see the status bar's events before the bar handles them.
    statusBar()->installEventFilter(this);
    // The signals above report changes only, so the initial widget states have to be copied once
    // by hand.
    syncReceiveOptions();
}

// Copies the whole set of options on any change, so it can be called at any time and in any order.
// The pipeline then never holds a mix of old and new widget states after a call.
void TMainForm::syncReceiveOptions() {
    ReceiveOptions& o = m_session->pipeline().options;
    o.hexDisplay = RxMemoHex->isChecked();
    o.timeStamps = TCBox->isChecked();
    o.lfEndsLine = CRLFCBox->isChecked();
    o.lfCompletesLine = LFCBox->isChecked();
    o.countedChar = ChCount0->value();
    o.clearChar = RxClearChr->value();
    o.decColumn = CBoxDec->isChecked();
    o.hexColumn = CBoxHex->isChecked();
    o.binColumn = CBoxBin->isChecked();
}

void TMainForm::CommPortDriverReceiveData(TCommPortDriver*, const uint8_t* bytes, int size) {
    m_session->receive(bytes, size);
}

void TMainForm::CBoxDecClick() {
    // Columns are indexed 0 for decimal, 1 for hex and 2 for binary. The memo's visibility and the
    // pipeline option are changed together, so a visible column is also one the option enables.
    columnMemos[0]->setVisible(CBoxDec->isChecked());
    syncReceiveOptions();
}

void TMainForm::CBoxHexClick() {
    columnMemos[1]->setVisible(CBoxHex->isChecked());
    syncReceiveOptions();
}

void TMainForm::CBoxBinClick() {
    columnMemos[2]->setVisible(CBoxBin->isChecked());
    syncReceiveOptions();
}

void TMainForm::autoscrollCBClick() {
    m_rxView->setFollowNewLines(autoscrollCB->isChecked());
}

void TMainForm::ClrRxMemoClick() {
    m_rxView->clearAll();
}

void TMainForm::Button2Click() {
    console().charCount = 0;
    // Written at once so that the reset shows without waiting for the next timer tick.
    LabCount0->setText(QStringLiteral("0"));
}

void TMainForm::refreshCounterPanels() {
    setPanelText(1, QStringLiteral("Rx: %1").arg(console().rxCount));
    setPanelText(2, QStringLiteral("Tx: %1").arg(console().txCount));
}

void TMainForm::StatusBarDblClick() {
    console().rxCount = 0;
    console().txCount = 0;
    refreshCounterPanels();
}

// Each lamp gets its own bit masked out of the modem lines. Counter texts are redrawn here too,
// which keeps the redraw rate tied to the timer and not to the data rate.
void TMainForm::ledtimerTimer() {
    CTSLed->setValue(CommPortDriver->ModemLines() & msCTS);
    DSRLed->setValue(CommPortDriver->ModemLines() & msDSR);
    CDLed->setValue(CommPortDriver->ModemLines() & msRLSD);
    RILed->setValue(CommPortDriver->ModemLines() & msRING);
    refreshCounterPanels();
    LabCount0->setText(QString::number(console().charCount));
}

void TMainForm::DTRLedClick() {
    // The lamp doubles as the switch: the new state is the opposite of what the lamp shows, not of
    // a state read back from the driver.
    const bool on = !DTRLed->value();
    CommPortDriver->SetDTR(on);
    DTRLed->setValue(on);
}

void TMainForm::RTSLedClick() {
    const bool on = !RTSLed->value();
    CommPortDriver->SetRTS(on);
    RTSLed->setValue(on);
}

void TMainForm::SendBrkBtnClick() {
    CommPortDriver->SetBreak(true);
    CommPortDriver->SetBreak(false);
}

// Derives all log controls from whether the log is open, so it must run after a start or stop. The
// transmit side's startLogEnabled and stopLogEnabled answer from these same button states.
void TMainForm::showLogState() {
    const bool open = captureLog().isOpen();
    streamlogCB->setEnabled(!open);
    StartLog->setEnabled(!open);
    StopLog->setEnabled(open);
    // The box grows from 33 to 60 while a log is open, to make room for the note line and its
    // button.
    setBoxHeight(GroupBox4, open ? 60 : 33);
    LogNote->setVisible(open);
    Copy2Log->setVisible(open);
    if (open) LogNote->resize(TxBox->width() - 100, LogNote->height());
}

void TMainForm::StartLogClick() {
    guarded([this] {
        // The controls change only when the dialog led to a started log; a false result leaves
        // them as they were.
        if (captureLog().startFromDialog(streamlogCB->isChecked())) showLogState();
    });
}

void TMainForm::StopLogClick() {
    guarded([this] { captureLog().stop(); });
    // Asks the log for its actual state after the stop instead of assuming that it closed.
    showLogState();
}

void TMainForm::Copy2LogClick() {
    captureLog().writeNote(toBytes(LogNote->text()));
}

void TMainForm::Savetofile1Click() {
    guarded([this] { saveReceiveBox(m_rxView->lines()); });
}

void TMainForm::Button1Click() {
    RxMemo->appendPlainText(QStringLiteral("Available COM ports on system:"));
    // Each number's device, read from the settings once rather than once per device listed.
    QStringList numbered;
    // The entry at index i belongs to COM number i + firstComNumber; the lookups below rely on
    // this list having no gaps.
    for (int n = firstComNumber; n <= lastDeviceComNumber; ++n)
        numbered << comPortDevice(n);
    const auto comText = [](qsizetype index) {
        return QStringLiteral(" (COM%1)").arg(index + firstComNumber);
    };
    const QStringList devices = kernelSerialDevices();
    for (const QString& device : devices) {
        // Matches the exact device name, and the first match wins if several numbers point at one
        // device. A result of -1 means no number is mapped, and the device is listed without a
        // suffix.
        const qsizetype index = numbered.indexOf(device);
        RxMemo->appendPlainText(index < 0 ? device : device + comText(index));
    }
    // Present devices the settings point COM numbers at that the kernel's list does not have (a
    // pseudo-terminal, a Bluetooth port).
    for (int n : mappedComNumbers()) {
        // Requires the mapped numbers to lie between firstComNumber and lastDeviceComNumber, since
        // at() does not accept an index outside the list.
        const QString& device = numbered.at(n - firstComNumber);
        if (!devices.contains(device) && QFileInfo::exists(device))
            RxMemo->appendPlainText(device + comText(n - firstComNumber));
    }
    RxMemo->appendPlainText(QStringLiteral("USB->COM adapters:"));
    const QString adapters = QStringLiteral("/dev/serial/by-id");
    const QDir dir(adapters);
    if (!dir.exists()) {
        // The reason shown is the fixed system text for ENOENT, not the current errno. The ports
        // already listed above stay in the box.
        services().message(
            QStringLiteral("%1: %2").arg(adapters, QString::fromLocal8Bit(std::strerror(ENOENT))));
        return;
    }
    for (const QString& link : stableDeviceLinks(adapters))
        RxMemo->appendPlainText(QFileInfo(link).fileName() + QStringLiteral(" -> ") +
                                resolveStableName(link));
}

void TMainForm::connectTools() {
    setupRxMemoMenu();
    FindDialog1 = new FindDialog(this);
    connect(FindDialog1, &FindDialog::find, this, &TMainForm::FindDialog1Find);
}

void TMainForm::setupRxMemoMenu() {
    // Owned by the receive box and deleted with it.
    auto* menu = new QMenu(RxMemo);
    menu->setObjectName(QStringLiteral("RxMemoMenu"));
    const auto item = [this, menu](const QString& name, const QString& text, const QKeySequence& key,
                                   auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        if (!key.isEmpty()) {
            // The shortcut works only while the focus is in the receive box or its children, so
            // the same keys stay free elsewhere in the window. For that the action must also be
            // added to the box itself, not just to the menu.
            action->setShortcut(key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            RxMemo->addAction(action);
        }
        connect(action, &QAction::triggered, this, slot);
    };
    item(QStringLiteral("Find1"), QStringLiteral("Find"), QKeySequence(QStringLiteral("Ctrl+F")),
         &TMainForm::Find1Click);
    item(QStringLiteral("find"), QStringLiteral("Find Hex Sequence"),
         QKeySequence(QStringLiteral("Ctrl+Shift+F")), &TMainForm::findClick);
    menu->addSeparator();
    item(QStringLiteral("Copy1"), QStringLiteral("Copy"), QKeySequence(QStringLiteral("Ctrl+C")),
         &TMainForm::Copy1Click);
    item(QStringLiteral("Delete1"), QStringLiteral("Delete"), QKeySequence(QStringLiteral("Ctrl+Del")),
         &TMainForm::Delete1Click);
    menu->addSeparator();
    item(QStringLiteral("SelectAll1"), QStringLiteral("Select All"), QKeySequence(QStringLiteral("Ctrl+A")),
         &TMainForm::SelectAll1Click);
    menu->addSeparator();
    item(QStringLiteral("Savetofile1"), QStringLiteral("Save to file..."),
         QKeySequence(QStringLiteral("Ctrl+S")), &TMainForm::Savetofile1Click);
    RxMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling text widget the reported position is relative to the viewport, so the
    // viewport does the mapping to the screen.
    connect(RxMemo, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& pos) { menu->popup(RxMemo->viewport()->mapToGlobal(pos)); });
}

void TMainForm::Find1Click() {
    FindDialog1->show();
    FindDialog1->raise();
}

namespace {
// How long the status bar shows that a search went on from the start.
constexpr int kFindNoteMs = 4000;
} // namespace

// The next occurrence after the selection, within one line; past the last one the search goes on
// from the start, with a note, as find dialogs do.
void TMainForm::FindDialog1Find(const QString& text) {
    if (text.isEmpty()) return;
    QTextDocument::FindFlags flags;
    if (FindDialog1->caseSensitivity() == Qt::CaseSensitive) flags |= QTextDocument::FindCaseSensitively;
    const QTextDocument* doc = RxMemo->document();
    // Starting at the selection's end makes a repeated search advance: with a match selected at 10
    // to 13, the next search begins at 13.
    QTextCursor found = doc->find(text, RxMemo->textCursor().selectionEnd(), flags);
    if (found.isNull()) {
        // The second pass covers the whole document, so a sole match that is already selected is
        // found again. If this fails too, the selection stays and no message appears.
        found = doc->find(text, 0, flags);
        if (found.isNull()) return;
        statusBar()->showMessage(QStringLiteral("Find went on from the start"), kFindNoteMs);
    }
    RxMemo->setTextCursor(found);
}

void TMainForm::findClick() {
    const auto entered = services().inputBox(QStringLiteral("Find Hex Sequence"),
                                             QStringLiteral("Enter sequence to find:"), m_hexSearch);
    if (!entered) return;
    // Kept even if the search fails, as the text offered the next time the dialog opens.
    m_hexSearch = *entered;
    RxMemo->setFocus();
    const auto select = [this](int start, int length) {
        QTextCursor cursor(RxMemo->document());
        // The character count includes the final paragraph separator, so the last valid position
        // is one less. Clamping to it matters when the box has shrunk: a remembered start of 40
        // and length of 6 in an emptied box become 0 and 0.
        const int end = RxMemo->document()->characterCount() - 1;
        cursor.setPosition(std::min(start, end));
        cursor.setPosition(std::min(start + length, end), QTextCursor::KeepAnchor);
        RxMemo->setTextCursor(cursor);
    };
    // Puts back the selection of the previous search, which then remains if nothing is found. It
    // does not affect where the search starts.
    select(m_hexSelStart, m_hexSelLength);
    const QString wanted = m_hexSearch.left(255);
    // Searches the view's own search text from its beginning each time, ignoring case. An empty
    // sequence is treated as not found, because indexOf would report a match at 0.
    const qsizetype at =
        wanted.isEmpty() ? -1 : m_rxView->searchText().indexOf(wanted, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // Offsets in the search text are not document positions and have to be converted. For a
        // match at 10 of length 5, offset 10 is converted as the start and offset 15, just past
        // the match, as the end.
        const int start = m_rxView->positionOf(static_cast<int>(at), false);
        select(start, m_rxView->positionOf(static_cast<int>(at + wanted.size()), true) - start);
    } else
        services().message(QStringLiteral("Sequence not found"));
    // Read back from the box, so what is remembered is the selection after clamping, whether or
    // not the search succeeded.
    const QTextCursor cursor = RxMemo->textCursor();
    m_hexSelStart = cursor.selectionStart();
    m_hexSelLength = cursor.selectionEnd() - cursor.selectionStart();
}

void TMainForm::Copy1Click() {
    RxMemo->copy();
}

void TMainForm::Delete1Click() {
    // Goes through the view's clear(), a different call from the clearAll() behind the clear
    // button and the Escape key.
    m_rxView->clear();
}

void TMainForm::SelectAll1Click() {
    RxMemo->selectAll();
}

} // namespace corvane
