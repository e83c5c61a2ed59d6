/*
 * Runs the main window over one PortSession, which holds the port choices and the open connection.
 * Construction builds the controls, wraps the receive memos in a view, hands that view to the
 * session, and then connects the signals and starts the timers. User changes go through the click
 * slots to the session; what the port does comes back as session signals and is shown in status
 * panel 0, the device message and the application title. ConnectBtnClick is the switch shared by
 * the button, automatic connection and scripts, so opening a port goes through ApplyPortChoices
 * first. The rest is geometry that no layout handles: panel heights and the controls along the
 * right edge.
 */
#include "app/MainFrm.h"

#include "app/PortList.h"
#include "graph/GraphF.h"
#include "macro/macroF.h"
#include "platform/AppTitle.h"
#include "platform/FormStorage.h"
#include "platform/Guard.h"
#include "platform/IntegerText.h"
#include "platform/ScreenPlacement.h"
#include "platform/Services.h"
#include "remote/remoteF.h"
#include "responder/reqrespF.h"
#include "script/host/scriptF.h"
#include "ui/About.h"
#include "ui/AsciiF.h"
#include "ui/HelpF.h"
#include "widgets/IndicatorLamp.h"
#include "widgets/RadioGroup.h"
#include "widgets/StatusPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>

namespace corvane {

namespace {
// The stored entries of the main window, in the order they are restored.
const QStringList kStoredEntries = {"ComPortRG.ItemIndex", "BaudRateRG.ItemIndex", "DataBitsRG.ItemIndex",
                                    "ParityRG.ItemIndex",  "StopBitsRG.ItemIndex", "HandshakingRG.ItemIndex",
                                    "Splitter.Top",        "Panel3.Height",        "Panel4.Height",
                                    "cbAuto.Checked",      "CBoxBin.Checked",      "CBoxDec.Checked",
                                    "CBoxHex.Checked",     "TCBox.Checked",        "CRLFCBox.Checked",
                                    "RxMemo.Font",         "TxMemo.Font",          "RxMemoStr.Checked",
                                    "RxMemoHex.Checked",   "ChCount0.Value",       "CRpLFCB.Checked",
                                    "TxEdit.Text",         "RxClearChr.Value",     "cbr_value.Text",
                                    "streamlogCB.Checked", "SettingsBox.Height",   "macroBox.Height",
                                    "RxBox.Height",        "TxBox.Height",         "stayOnTopCB.Checked",
                                    "startScript.Checked", "TxCR.Checked",         "ComSelectCB.Text",
                                    "sendDelay.Value",     "autoscrollCB.Checked", "cbReconnect.Checked",
                                    "LFCBox.Checked"};

// Runs a handler that may fail with a conversion or file error, showing the failure.
template <typename F> auto guardedSlot(F f) {
    // The returned lambda takes no arguments, so it fits signals that pass a text or an index as
    // well as plain clicks; Qt drops the surplus arguments. It holds its own copy of f.
    return [f] { guarded(f); };
}
} // namespace

// The order matters: the view needs the memos from setupUi, the session needs the view, and the
// connect calls need both the controls and the session. The storage names controls by their object
// names, so it comes after they exist, and FormCreate follows to bring the session in line with
// the controls.
TMainForm::TMainForm(std::unique_ptr<SerialBackend> backend, QWidget* parent) : QMainWindow(parent) {
    setupUi();
    m_rxView = std::make_unique<MemoReceiveView>(RxMemo, columnMemos[0], columnMemos[1], columnMemos[2]);
    m_session = std::make_unique<PortSession>(*m_rxView, std::move(backend));
    CommPortDriver = &m_session->driver();
    createWindows();
    // Timer1 gives the window half a second before an automatic script start, and Timer2 closes
    // the script window 10 ms after that start begins. Both fire once.
    Timer1.setSingleShot(true);
    Timer1.setInterval(500);
    Timer2.setSingleShot(true);
    Timer2.setInterval(10);
    // This one repeats, ten times a second, for as long as the window lives.
    ledtimer.setInterval(100);
    connectSignals();
    connectReceiveSide();
    connectTransmitSide();
    connectTools();
    connectWindowButtons();
    m_storage = new FormStorage(this, QStringLiteral("WindowState"), kStoredEntries, true);
    keepWindowsOnScreen();
    FormCreate();
    Timer1.start();
    ledtimer.start();
}

// Closes the port explicitly while every member and control still exists, so whatever the session
// does on closing still finds the window complete.
TMainForm::~TMainForm() {
    m_session->close();
}

void TMainForm::connectSignals() {
    connect(ConnectBtn, &QPushButton::clicked, this, guardedSlot([this] { ConnectBtnClick(); }));
    connect(scanBtn, &QPushButton::clicked, this, &TMainForm::scanBtnClick);
    connect(BaudRateRG, &RadioGroup::itemIndexChanged, this, &TMainForm::BaudRateRGClick);
    connect(DataBitsRG, &RadioGroup::itemIndexChanged, this, &TMainForm::DataBitsRGClick);
    connect(ParityRG, &RadioGroup::itemIndexChanged, this, &TMainForm::ParityRGClick);
    connect(StopBitsRG, &RadioGroup::itemIndexChanged, this, &TMainForm::StopBitsRGClick);
    connect(HandshakingRG, &RadioGroup::itemIndexChanged, this, &TMainForm::HandshakingRGClick);
    connect(ComPortRG, &RadioGroup::itemIndexChanged, this, guardedSlot([this] { ComPortRGClick(); }));
    connect(ComSelectCB, &QComboBox::currentTextChanged, this, guardedSlot([this] { ComSelectCBChange(); }));
    connect(cbr_value, &QLineEdit::textChanged, this, &TMainForm::cbr_valueChange);
    connect(cbReconnect, &QCheckBox::toggled, this, &TMainForm::cbReconnectClick);
    connect(m_session.get(), &PortSession::deviceLost, this, &TMainForm::PortSessionDeviceLost);
    connect(m_session.get(), &PortSession::reconnected, this, &TMainForm::PortSessionReconnected);
    connect(QuitBtn, &QPushButton::clicked, this, &TMainForm::QuitBtnClick);
    connect(stayOnTopCB, &QCheckBox::toggled, this, &TMainForm::stayOnTopCBClick);
    connect(FontSetBtn, &QPushButton::clicked, this, &TMainForm::FontSetBtnClick);
    connect(&Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    // The state belongs to the whole application, so moving between its own windows does not open
    // or close the port. Opening can fail and runs guarded. The hidden and suspended states are
    // ignored.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            guarded([this] { AppEventsActivate(); });
        else if (state == Qt::ApplicationInactive)
            AppEventsDeactivate();
    });
    for (QWidget* panel : std::initializer_list<QWidget*>{Panel1, SettingsBox, RxBox, TxBox, macroBox})
        panel->installEventFilter(this);
}

// The at() call throws std::out_of_range for an index beyond 4; a negative index becomes a huge
// size_t in the cast and is refused in the same way.
QString TMainForm::panelText(int panel) const {
    return m_panels.at(static_cast<size_t>(panel))->text();
}

void TMainForm::setPanelText(int panel, const QString& text) {
    m_panels.at(static_cast<size_t>(panel))->setText(text);
}

// The text of cbr_value was set before its signal was connected, so cbr_valueChange is called by
// hand here. With 9600 in the field the session and the driver both get 9600; with text that is no
// number the speed is 0 and the driver keeps its own rate.
void TMainForm::FormCreate() {
    scanBtnClick();
    cbr_valueChange();
    if (customSpeed() > 0) CommPortDriver->setCustomBR(customSpeed());
    CBoxDecClick();
    CBoxHexClick();
    CBoxBinClick();
    m_graph.setPlotting(false);
}

// Qt sends a show event each time the window reappears, for example after stayOnTopCBClick;
// m_shown lets FormShow run on the first one only.
void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    // Cuts the box from its 60 pixels to 33, so the transmit line at y 4 stays visible and the log
    // note row at y 32 drops out of sight.
    setBoxHeight(GroupBox4, 33);
    macroForm->show();
    macroForm->close();
    autoscrollCBClick();
}

void TMainForm::setBoxHeight(QWidget* box, int height) {
    box->setFixedHeight(height);
}

// Starts from a copy of the session's present choices so that fields not set here, such as
// customSpeed, survive. The final ConnectBtnClick acts on the state applyChoices leaves behind: if
// the port is now closed it is opened with the new choices, if it is still open it is closed. The
// nested call made on the way to opening finds a closed port, so the recursion ends after one
// level.
void TMainForm::ApplyPortChoices() {
    const bool wasOpen = m_session->isOpen();
    PortChoices choices = m_session->choices();
    choices.comNumber = comNumberOfText(ComSelectCB->currentText());
    choices.speedItem = BaudRateRG->itemIndex();
    choices.dataBitsItem = DataBitsRG->itemIndex();
    choices.parityItem = ParityRG->itemIndex();
    choices.stopBitsItem = StopBitsRG->itemIndex();
    choices.handshakingItem = HandshakingRG->itemIndex();
    m_session->applyChoices(choices);
    if (wasOpen) ConnectBtnClick();
}

// A toggle: callers that want one direction only must test isOpen first, as AppEventsActivate
// does.
void TMainForm::ConnectBtnClick() {
    if (m_session->isOpen()) {
        closePort();
        return;
    }
    ApplyPortChoices();
    openPort();
}

void TMainForm::openPort() {
    if (m_session->open()) {
        showConnected();
        showDeviceMessage(QString());
        TxMemo->setFocus();
    } else {
        setPanelText(0, QStringLiteral("Error: port is not available"));
        setApplicationTitle(QStringLiteral("Corvane - Disconnected"));
        // The failure text may have several lines; showDeviceMessage leaves out the first, because
        // panel 0 already says that the port is not available.
        showDeviceMessage(m_session->openFailureText());
        services().beep();
    }
    // The lamps hold the wanted line levels, and the driver gets them after the attempt, whether
    // it succeeded or not.
    CommPortDriver->SetDTR(DTRLed->value());
    CommPortDriver->SetRTS(RTSLed->value());
}

void TMainForm::closePort() {
    m_session->close();
    showDisconnected();
    showDeviceMessage(QString());
}

// Rescanning is blocked while connected, because it could change the chosen port under an open
// connection. showDisconnected must undo each of these steps.
void TMainForm::showConnected() {
    scanBtn->setEnabled(false);
    ConnectBtn->setText(QStringLiteral("Disconnect"));
    setPanelText(0, QStringLiteral("Connected"));
    setApplicationTitle(QStringLiteral("Corvane - Connected"));
}

void TMainForm::showDisconnected() {
    setPanelText(0, QStringLiteral("Disconnected"));
    setApplicationTitle(QStringLiteral("Corvane - Disconnected"));
    ConnectBtn->setText(QStringLiteral("&Connect"));
    scanBtn->setEnabled(true);
}

void TMainForm::showDeviceMessage(const QString& text) {
    // The first line is the panel's own; the status bar has room for one more.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A text of three lines A, B and C shows as B and C joined by two spaces, with all three in
    // the tool tip. A single line is shown whole, and an empty text clears both.
    StatusMessage->setText(lines.size() > 1 ? lines.mid(1).join(QStringLiteral("  ")) : text);
    StatusMessage->setToolTip(text);
}

QString TMainForm::statusMessage() const {
    return StatusMessage->text();
}

void TMainForm::cbReconnectClick() {
    m_session->setAutoReconnect(cbReconnect->isChecked());
}

// The session already knows that the device is gone, so only the display changes here and
// closePort is not called. The wording depends on whether the session is waiting to reopen it.
void TMainForm::PortSessionDeviceLost(const QString& device) {
    showDisconnected();
    showDeviceMessage(m_session->waitingForDevice()
                          ? QStringLiteral("Device removed: %1 - waiting for it to come back").arg(device)
                          : QStringLiteral("Device removed: %1").arg(device));
}

// A reconnection does not pass through openPort, so the DTR and RTS levels of the lamps have to be
// given to the driver again here.
void TMainForm::PortSessionReconnected(const QString& device) {
    showConnected();
    showDeviceMessage(QStringLiteral("Reconnected: %1").arg(device));
    CommPortDriver->SetDTR(DTRLed->value());
    CommPortDriver->SetRTS(RTSLed->value());
}

// This handler and the next four pass on a single index and leave the connection to the session. A
// change of port goes through ApplyPortChoices instead, which sends all choices together and may
// reconnect.
void TMainForm::BaudRateRGClick() {
    m_session->chooseSpeed(BaudRateRG->itemIndex());
}

void TMainForm::DataBitsRGClick() {
    m_session->chooseDataBits(DataBitsRG->itemIndex());
}

void TMainForm::ParityRGClick() {
    m_session->chooseParity(ParityRG->itemIndex());
}

void TMainForm::StopBitsRGClick() {
    m_session->chooseStopBits(StopBitsRG->itemIndex());
}

void TMainForm::HandshakingRGClick() {
    m_session->chooseHandshaking(HandshakingRG->itemIndex());
}

// The port number applied comes from the text of ComSelectCB; the index of this group is not read
// on that path.
void TMainForm::ComPortRGClick() {
    ApplyPortChoices();
}

// The list is editable, so this also runs for each character typed into it, not just when an entry
// is picked.
void TMainForm::ComSelectCBChange() {
    ApplyPortChoices();
}

// An empty or half-typed number is stored as 0 rather than leaving the previous speed in place.
void TMainForm::cbr_valueChange() {
    m_session->setCustomSpeed(parseInteger(cbr_value->text()).value_or(0));
}

// Testing isOpen first matters because ConnectBtnClick toggles: without it, returning to the
// program would close a port that is already open.
void TMainForm::AppEventsActivate() {
    if (cbAuto->isChecked() && !m_session->isOpen()) ConnectBtnClick();
}

void TMainForm::AppEventsDeactivate() {
    if (cbAuto->isChecked() && m_session->isOpen()) closePort();
}

// The script is stopped before the window closes, so it does not go on using the port and the
// controls. close() then leads to closeEvent, which ends the capture log.
void TMainForm::QuitBtnClick() {
    scriptForm->stopBtnClick();
    close();
    QCoreApplication::exit(0);
}

// Ends the event loop without closing the other windows, as quit() would: a window closes only
// when the user closes it, and closing saves what it holds (the responder's table).
void TMainForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    m_session->captureLog().close();
    QCoreApplication::exit(0);
}

void TMainForm::stayOnTopCBClick() {
    // Changing a window flag hides a visible window, so it has to be shown again. Visibility is
    // read beforehand so that a flag set before the first show does not bring the window up early.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTopCB->isChecked());
    if (visible) show();
}

void TMainForm::FontSetBtnClick() {
    // A cancelled dialog gives no font and changes nothing; otherwise both boxes get the same one.
    if (auto font = services().chooseFont(RxMemo->font())) {
        RxMemo->setFont(*font);
        TxMemo->setFont(*font);
    }
}

// Timer2 is started before the run, so closing the script window is already scheduled when the
// script begins, and a failing run does not cancel it.
void TMainForm::Timer1Timer() {
    Timer1.stop();
    if (!startScript->isChecked()) return;
    scriptForm->show();
    Timer2.start();
    guarded([this] { scriptForm->runBtnClick(); });
}

void TMainForm::Timer2Timer() {
    Timer2.stop();
    scriptForm->closeBtnClick();
}

// Items count from 0 in the order of the group's captions: item 4 of the baud rates is 9600, item
// 3 of the data bits is 8. Any choice other than those two groups goes to the parity group.
void TMainForm::selectChoice(Choice choice, int item) {
    RadioGroup* group = choice == Choice::BaudRate   ? BaudRateRG
                        : choice == Choice::DataBits ? DataBitsRG
                                                     : ParityRG;
    group->setItemIndex(item);
}

void TMainForm::pressConnect() {
    ConnectBtnClick();
}

void TMainForm::scanBtnClick() {
    // Refilling the list changes its text several times, and each change would otherwise apply the
    // port choices and could reconnect. The current text is read before the refill loses it. If
    // the scan finds no port at all, the old text stays in the field.
    ComSelectCB->blockSignals(true);
    const QString current = ComSelectCB->currentText();
    fillPortList(ComSelectCB, availablePorts());
    // The choice stays while its port is there; otherwise the first port found is chosen.
    const int kept = ComSelectCB->findText(current);
    if (kept >= 0)
        ComSelectCB->setCurrentIndex(kept);
    else
        ComSelectCB->setCurrentText(ComSelectCB->count() > 0 ? ComSelectCB->itemText(0) : current);
    // Because signals were blocked, the session has not heard of a newly chosen port yet; it
    // learns of it in ApplyPortChoices, which ConnectBtnClick runs before opening.
    ComSelectCB->blockSignals(false);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

// These controls sit at fixed positions without a layout, so each resize has to move them. At a
// width of 720 TxEdit becomes 580 wide and, starting at 8, ends at 588; TxCR follows at 590 and
// TxSend at 640.
void TMainForm::FormResize() {
    const int w = width();
    TxEdit->resize(w - 140, TxEdit->height());
    TxSend->move(w - 80, TxSend->y());
    TxCR->move(w - 130, TxCR->y());
    LogNote->resize(w - 130, LogNote->height());
    Copy2Log->move(w - 95, Copy2Log->y());
    // Lamps in two columns at the right edge: DTR, CTS, DSR in the first, RTS, CD, RI in the second.
    struct LampPlace {
        IndicatorLamp* lamp;
        QLabel* caption;
        int column;
        int y;
    };
    // Each label index must match the order in which the setup methods filled m_lampLabels. The y
    // values are relative to the parent: the first four lamps sit in SettingsBox, DTR and RTS in
    // TxBox, so the columns do not collide.
    const std::array<LampPlace, 6> places{{{CTSLed, m_lampLabels[0], 0, 17},
                                           {DSRLed, m_lampLabels[1], 0, 35},
                                           {CDLed, m_lampLabels[2], 1, 17},
                                           {RILed, m_lampLabels[3], 1, 35},
                                           {DTRLed, m_lampLabels[4], 0, 20},
                                           {RTSLed, m_lampLabels[5], 1, 20}}};
    for (const LampPlace& p : places) {
        // At a width of 720 the columns start at 599 and 655. A caption begins 24 pixels after its
        // lamp and is 30 wide, so the first column's ends at 653, just short of the second.
        const int x = p.column == 0 ? w - 121 : w - 65;
        p.lamp->setGeometry(x, p.y, IndicatorLamp::kWidth, IndicatorLamp::kHeight);
        p.caption->setGeometry(x + 24, p.y, 30, IndicatorLamp::kHeight);
    }
    // Panel3 is declared as a plain QWidget, so its height is reached through the Height property
    // of its real class. A window 640 high asks for 300; a negative value is ignored by the
    // setter.
    Panel3->setProperty("Height", height() - 340);
}

// A double click folds a panel and a single press unfolds it. Qt delivers a press before the
// double click, so a folded panel opens briefly and then folds again. Handled clicks still return
// false, which lets the panel receive them too.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    const bool dbl = event->type() == QEvent::MouseButtonDblClick;
    if (dbl && watched == static_cast<QObject*>(statusBar())) {
        StatusBarDblClick();
        return false;
    }
    if (!dbl && event->type() != QEvent::MouseButtonPress) return QMainWindow::eventFilter(watched, event);
    struct Heights {
        QWidget* panel;
        int dblHeight;
        int clickHeight;
    };
    // Each row holds the panel, its folded height and its unfolded height. A panel added here must
    // also be added to the installEventFilter loop in connectSignals, or its clicks do not arrive.
    const std::array<Heights, 5> table{
        {{Panel1, 5, 100}, {SettingsBox, 15, 57}, {RxBox, 15, 50}, {TxBox, 15, 41}, {macroBox, 15, 54}}};
    for (const Heights& row : table)
        if (row.panel == watched) {
            setBoxHeight(row.panel, dbl ? row.dblHeight : row.clickHeight);
            if (!dbl && row.panel == Panel1) Panel1->setPalette(QPalette());
        }
    return false;
}

} // namespace corvane
