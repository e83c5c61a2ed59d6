#include "MainFrm.h"

#include "About.h"
#include "AppTitle.h"
#include "AsciiF.h"
#include "Convert.h"
#include "FormStorage.h"
#include "GraphF.h"
#include "Guard.h"
#include "HelpF.h"
#include "IndicatorLamp.h"
#include "PortScan.h"
#include "RadioGroup.h"
#include "ScreenPlacement.h"
#include "Services.h"
#include "macroF.h"
#include "remoteF.h"
#include "reqrespF.h"
#include "scriptF.h"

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
                                    "sendDelay.Value",     "autoscrollCB.Checked"};

// Runs a handler that may fail with a conversion or file error, showing the failure.
template <typename F> auto guardedSlot(F f) {
    return [f] { guarded(f); };
}
} // namespace

TMainForm::TMainForm(std::unique_ptr<SerialBackend> backend, QWidget* parent) : QMainWindow(parent) {
    CommPortDriver = new TCommPortDriver(std::move(backend), this);
    CommPortDriver->setComPort(pnCOM1);
    CommPortDriver->setComPortInBufSize(8192);
    CommPortDriver->setEnableDTROnOpen(false);
    CommPortDriver->setCustomBR(4800);
    setupUi();
    m_rxView = std::make_unique<MemoReceiveView>(RxMemo, columnMemos[0], columnMemos[1], columnMemos[2]);
    m_pipeline = std::make_unique<ReceivePipeline>(*m_rxView, m_console, m_log);
    createWindows();
    Timer1.setSingleShot(true);
    Timer1.setInterval(500);
    Timer2.setSingleShot(true);
    Timer2.setInterval(10);
    ledtimer.setInterval(100);
    connectSignals();
    connectReceiveSide();
    connectTransmitSide();
    connectTools();
    m_storage = new FormStorage(this, QStringLiteral("WindowState"), kStoredEntries, true);
    keepWindowsOnScreen();
    FormCreate();
    Timer1.start();
    ledtimer.start();
}

void TMainForm::createWindows() {
    AboutBox = new TAboutBox(this);
    AsciiForm = new TAsciiForm(this);
    HelpForm = new THelpForm(this);
    graphForm = new TgraphForm(m_graph, this);
    scriptForm = new TscriptForm(*this, this);
    remoteForm = new TremoteForm(
        RemoteServer::Hooks{[this](const std::string& bytes) { CommPortDriver->SendText(bytes); },
                            [this] { guarded([this] { ConnectBtnClick(); }); }},
        this);
    reqrespForm = new TreqrespForm([this](const std::string& macro) { SendMacro(macro); }, this);
    macroForm = new TmacroForm(
        {[this](const std::string& macro) { SendMacro(macro); },
         [this](int number) -> QAbstractButton* { return macroB.at(static_cast<size_t>(number - 1)); }},
        this);
}

TMainForm::~TMainForm() {
    CommPortDriver->ClosePort();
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
    connect(QuitBtn, &QPushButton::clicked, this, &TMainForm::QuitBtnClick);
    connect(stayOnTopCB, &QCheckBox::toggled, this, &TMainForm::stayOnTopCBClick);
    connect(FontSetBtn, &QPushButton::clicked, this, &TMainForm::FontSetBtnClick);
    connect(&Timer1, &QTimer::timeout, this, &TMainForm::Timer1Timer);
    connect(&Timer2, &QTimer::timeout, this, &TMainForm::Timer2Timer);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            guarded([this] { AppEventsActivate(); });
        else if (state == Qt::ApplicationInactive)
            AppEventsDeactivate();
    });
    for (QWidget* panel : std::initializer_list<QWidget*>{Panel1, SettingsBox, RxBox, TxBox, macroBox})
        panel->installEventFilter(this);
}

QString TMainForm::panelText(int panel) const {
    return m_panels.at(static_cast<size_t>(panel))->text();
}

void TMainForm::setPanelText(int panel, const QString& text) {
    m_panels.at(static_cast<size_t>(panel))->setText(text);
}

void TMainForm::FormCreate() {
    scanBtnClick();
    cbr_valueChange();
    if (m_customSpeed > 0) CommPortDriver->setCustomBR(m_customSpeed);
    CBoxDecClick();
    CBoxHexClick();
    CBoxBinClick();
    m_graph.setPlotting(false);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMainForm::FormShow() {
    setBoxHeight(GroupBox4, 33);
    macroForm->show();
    macroForm->close();
    autoscrollCBClick();
}

void TMainForm::setBoxHeight(QWidget* box, int height) {
    box->setFixedHeight(height);
}

void TMainForm::ApplyPortChoices() {
    const bool wasOpen = CommPortDriver->IsOpen();
    const int32_t number = toInteger(ComSelectCB->currentText().mid(3, 2));
    CommPortDriver->setComPort(number - 1);
    if (m_customSpeed > 0) CommPortDriver->setCustomBR(m_customSpeed);
    BaudRateRGClick();
    DataBitsRGClick();
    ParityRGClick();
    HandshakingRGClick();
    if (wasOpen) ConnectBtnClick();
}

void TMainForm::ConnectBtnClick() {
    if (CommPortDriver->IsOpen()) {
        closePort();
        return;
    }
    ApplyPortChoices();
    openPort();
}

void TMainForm::openPort() {
    if (CommPortDriver->OpenPort()) {
        scanBtn->setEnabled(false);
        ConnectBtn->setText(QStringLiteral("Disconnect"));
        setPanelText(0, QStringLiteral("Connected"));
        setApplicationTitle(QStringLiteral("Corvane - Connected"));
        TxMemo->setFocus();
    } else {
        setPanelText(0, QStringLiteral("Error: port is not available"));
        setApplicationTitle(QStringLiteral("Corvane - Disconnected"));
        services().beep();
    }
    CommPortDriver->SetDTR(DTRLed->value());
    CommPortDriver->SetRTS(RTSLed->value());
}

void TMainForm::closePort() {
    setPanelText(0, QStringLiteral("Disconnected"));
    setApplicationTitle(QStringLiteral("Corvane - Disconnected"));
    CommPortDriver->ClosePort();
    ConnectBtn->setText(QStringLiteral("&Connect"));
    scanBtn->setEnabled(true);
}

void TMainForm::BaudRateRGClick() {
    if (BaudRateRG->itemIndex() < 0) return;
    CommPortDriver->setComPortSpeed(static_cast<TComPortBaudRate>(BaudRateRG->itemIndex() + 2));
    if (CommPortDriver->ComPortSpeed() == brCustom) CommPortDriver->setCustomBR(m_customSpeed);
}

void TMainForm::DataBitsRGClick() {
    if (DataBitsRG->itemIndex() >= 0)
        CommPortDriver->setComPortDataBits(static_cast<TComPortDataBits>(DataBitsRG->itemIndex()));
}

void TMainForm::ParityRGClick() {
    if (ParityRG->itemIndex() >= 0)
        CommPortDriver->setComPortParity(static_cast<TComPortParity>(ParityRG->itemIndex()));
}

void TMainForm::StopBitsRGClick() {
    if (StopBitsRG->itemIndex() >= 0)
        CommPortDriver->setComPortStopBits(static_cast<TComPortStopBits>(StopBitsRG->itemIndex()));
}

void TMainForm::HandshakingRGClick() {
    struct Flow {
        TComPortHwHandshaking hw;
        TComPortSwHandshaking sw;
    };
    static constexpr std::array<Flow, 4> flows{
        {{hhNONE, shNONE}, {hhRTSCTS, shNONE}, {hhNONE, shXONXOFF}, {hhRTSCTS, shXONXOFF}}};
    const int index = HandshakingRG->itemIndex();
    if (index < 0 || index >= static_cast<int>(flows.size()))
        return; // "RTS on TX" keeps the driver's flow control
    CommPortDriver->setComPortHwHandshaking(flows[static_cast<size_t>(index)].hw);
    CommPortDriver->setComPortSwHandshaking(flows[static_cast<size_t>(index)].sw);
}

void TMainForm::ComPortRGClick() {
    ApplyPortChoices();
}

void TMainForm::ComSelectCBChange() {
    ApplyPortChoices();
}

void TMainForm::cbr_valueChange() {
    m_customSpeed = parseInteger(cbr_value->text()).value_or(0);
}

void TMainForm::AppEventsActivate() {
    if (cbAuto->isChecked() && !CommPortDriver->IsOpen()) ConnectBtnClick();
}

void TMainForm::AppEventsDeactivate() {
    if (cbAuto->isChecked() && CommPortDriver->IsOpen()) closePort();
}

void TMainForm::QuitBtnClick() {
    scriptForm->stopBtnClick();
    close();
    QApplication::quit();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    m_log.close();
    QApplication::quit();
}

void TMainForm::stayOnTopCBClick() {
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTopCB->isChecked());
    if (visible) show();
}

void TMainForm::FontSetBtnClick() {
    if (auto font = services().chooseFont(RxMemo->font())) {
        RxMemo->setFont(*font);
        TxMemo->setFont(*font);
    }
}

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

uint8_t TMainForm::takeReceivedByte() {
    return std::exchange(m_console.receivedByte, uint8_t{0});
}

std::string TMainForm::takeReceivedLine() {
    return std::exchange(m_console.receivedLine, std::string());
}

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
    ComSelectCB->blockSignals(true);
    const QString current = ComSelectCB->currentText();
    ComSelectCB->clear();
    for (int number : availablePorts())
        ComSelectCB->addItem(QStringLiteral("COM%1").arg(number));
    ComSelectCB->setCurrentText(ComSelectCB->count() > 0 ? ComSelectCB->itemText(0) : current);
    ComSelectCB->blockSignals(false);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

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
    const std::array<LampPlace, 6> places{{{CTSLed, m_lampLabels[0], 0, 17},
                                           {DSRLed, m_lampLabels[1], 0, 35},
                                           {CDLed, m_lampLabels[2], 1, 17},
                                           {RILed, m_lampLabels[3], 1, 35},
                                           {DTRLed, m_lampLabels[4], 0, 20},
                                           {RTSLed, m_lampLabels[5], 1, 20}}};
    for (const LampPlace& p : places) {
        const int x = p.column == 0 ? w - 121 : w - 65;
        p.lamp->setGeometry(x, p.y, IndicatorLamp::kWidth, IndicatorLamp::kHeight);
        p.caption->setGeometry(x + 24, p.y, 30, IndicatorLamp::kHeight);
    }
    Panel3->setProperty("Height", height() - 340);
}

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
    const std::array<Heights, 5> table{
        {{Panel1, 5, 100}, {SettingsBox, 15, 57}, {RxBox, 15, 50}, {TxBox, 15, 41}, {macroBox, 15, 54}}};
    for (const Heights& row : table)
        if (row.panel == watched) {
            setBoxHeight(row.panel, dbl ? row.dblHeight : row.clickHeight);
            if (!dbl && row.panel == Panel1) Panel1->setPalette(QPalette());
        }
    return false;
}
