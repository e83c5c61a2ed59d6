/*
 * Brings the serial session, the controls and the other windows together in one object that macros
 * and scripts can also drive. MacroHost calls and ScriptMainWindow calls end in the same session,
 * graph and controls that the user works with, so there is one port state for all of them. The
 * session supplies the driver, the counters and the capture log, and the accessors here lend them
 * out by reference. Controls and windows are held as plain pointers that are filled during
 * construction, while the session, its view, the graph and the timers belong to the object itself.
 */
#pragma once

#include "app/MemoReceiveView.h"
#include "app/TxHistory.h"
#include "graph/RxGraph.h"
#include "macro/MacroHost.h"
#include "macro/MacroSender.h"
#include "script/host/ScriptMainWindow.h"
#include "session/PortSession.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>

// Pointers are all that is held of these classes, so their names suffice and users of this header
// are spared the widget headers. QTimer is a value member and needs its full definition.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;

namespace corvane {

class FindDialog;
class FormStorage;
class IndicatorLamp;
class TAboutBox;
class TAsciiForm;
class TgraphForm;
class THelpForm;
class TmacroForm;
class TremoteForm;
class TscriptForm;
class TreqrespForm;
class RadioGroup;
class StatusPanel;

// The main window: a view over the port session (its choices, the connection, the receive and
// transmit areas) and the buttons that open every other window.
class TMainForm : public QMainWindow, public MacroHost, public ScriptMainWindow {
    Q_OBJECT
public:
    // Takes over the backend and moves it into the session; the default null pointer is passed on
    // as it is.
    explicit TMainForm(std::unique_ptr<SerialBackend> backend = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Borrowed from m_session and set as soon as the session exists. It must not be deleted or
    // used after the session is gone.
    TCommPortDriver* CommPortDriver = nullptr;

    // The last value parsed from cbr_value; 0 when it is not a whole number.
    int32_t customSpeed() const { return m_session->choices().customSpeed; }
    // Panels count from 0 to 4: connection, received, sent, line state, and file and script.
    QString panelText(int panel) const;
    QString statusMessage() const;
    void setPanelText(int panel, const QString& text);

    // Counters and latches of the receive and transmit sides.
    ConsoleState& console() { return m_session->console(); }
    // The same object that rxGraph gives to scripts, so both see one plotting state.
    RxGraph& graph() { return m_graph; }
    CaptureLog& captureLog() { return m_session->captureLog(); }
    PortSession& session() { return *m_session; }

    // These windows must be set before the main window is first shown: FormShow uses macroForm,
    // and QuitBtnClick and the timer slots use scriptForm, without testing for null.
    TAboutBox* AboutBox = nullptr;
    TAsciiForm* AsciiForm = nullptr;
    THelpForm* HelpForm = nullptr;
    TgraphForm* graphForm = nullptr;
    TscriptForm* scriptForm = nullptr;
    TremoteForm* remoteForm = nullptr;
    TreqrespForm* reqrespForm = nullptr;
    TmacroForm* macroForm = nullptr;

    // The one way every macro string is sent.
    void SendMacro(const std::string& macro);

    // MacroHost
    bool portIsOpen() override;
    void sendText(const std::string& bytes) override;
    void setRTS(bool on) override;
    void setBreak(bool on) override;
    void setPortSpeed(int bitsPerSecond) override;
    bool rtsOnTx() override;
    bool rtsInverted() override;
    int sendDelayMs() override;
    void appendTxMemo(const std::string& line) override;
    void addToTxCounter(int count) override;
    void pressMacroButton(int number) override;
    bool startLogEnabled() override;
    void pressStartLog() override;
    bool stopLogEnabled() override;
    void pressStopLog() override;
    bool scriptRunning() override;
    void pressScriptStop() override;
    void loadScriptFile(const std::string& fileName) override;
    void pressScriptRun() override;

    // ScriptMainWindow
    TCommPortDriver& portDriver() override { return *CommPortDriver; }
    RxGraph& rxGraph() override { return m_graph; }
    uint8_t takeReceivedByte() override { return m_session->takeReceivedByte(); }
    std::string takeReceivedLine() override { return m_session->takeReceivedLine(); }
    void selectChoice(Choice choice, int item) override;
    void sendMacro(const std::string& macro) override { SendMacro(macro); }
    void pressConnect() override;
    // Panel 4 is the last in the status bar and takes its spare width, so a longer state text has
    // room.
    void setScriptState(const QString& text) override { setPanelText(4, text); }

public slots:
    // Run once by the constructor; it relies on the controls, the session and the other windows
    // being there already.
    void FormCreate();
    void ConnectBtnClick();
    void ApplyPortChoices();
    void BaudRateRGClick();
    void DataBitsRGClick();
    void ParityRGClick();
    void StopBitsRGClick();
    void HandshakingRGClick();
    void ComPortRGClick();
    void ComSelectCBChange();
    void cbr_valueChange();
    void AppEventsActivate();
    void AppEventsDeactivate();
    void cbReconnectClick();
    // The session's device went away or came back.
    void PortSessionDeviceLost(const QString& device);
    void PortSessionReconnected(const QString& device);
    void QuitBtnClick();
    void stayOnTopCBClick();
    void FontSetBtnClick();
    void Timer1Timer();
    void Timer2Timer();
    void FormResize();
    void scanBtnClick();
    void Button1Click();

    // Receive side.
    void CommPortDriverReceiveData(TCommPortDriver* sender, const uint8_t* data, int size);
    void ClrRxMemoClick();
    void Button2Click();
    void StatusBarDblClick();
    void autoscrollCBClick();
    void CBoxDecClick();
    void CBoxHexClick();
    void CBoxBinClick();
    void StartLogClick();
    void StopLogClick();
    void Copy2LogClick();
    void Savetofile1Click();
    void ledtimerTimer();
    void DTRLedClick();
    void RTSLedClick();
    void SendBrkBtnClick();

    // Receive box tools and the other windows.
    void Find1Click();
    void FindDialog1Find(const QString& text);
    void findClick();
    void Copy1Click();
    void Delete1Click();
    void SelectAll1Click();
    void HelpBtnClick();
    void aboutBtnClick();
    void asciitblBtnClick();
    void Button3Click();
    void scriptBtnClick();
    void remoteBtnClick();
    void Button4Click();
    void Button5Click();
    void macroBClick(int number);

    // Transmit side.
    void TxSendClick();
    void TxMemoKeyPress(const QString& typed);
    void SendFileBtnClick();
    void ClrTxMemoClick();
    // A key pressed anywhere in the active main window; never consumed.
    void HotKeyManager1KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    // The event overrides call the QMainWindow version first and then add their own step.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUi();
    QWidget* setupTopPanel();
    QGroupBox* setupSettingsBox();
    QGroupBox* setupMacroBox();
    QGroupBox* setupRxBox();
    // The panel adds itself to Splitter, so Splitter must exist before this call and setupUi has
    // no use for the returned pointer. The same holds for setupTransmitArea.
    QWidget* setupReceiveArea();
    QWidget* setupTransmitArea();
    void setupStatusBar();
    void connectSignals();
    void openPort();
    void closePort();
    void showConnected();
    void showDisconnected();
    // The status bar's words on the device; the whole text is the tool tip.
    void showDeviceMessage(const QString& text);
    void FormShow();
    void setBoxHeight(QWidget* box, int height);
    void createWindows();
    void connectReceiveSide();
    void connectTransmitSide();
    void connectTools();
    void connectWindowButtons();
    void setupRxMemoMenu();
    void syncReceiveOptions();
    void refreshCounterPanels();
    void showLogState();
    void sendFileBytes(const QString& fileName, int delay, qint64& count);

    // Top panel: port choices and buttons.
    QWidget* Panel1 = nullptr;
    // Like the other control pointers this is null until setupUi runs, and the Qt parent deletes
    // it. Its variable name is repeated as the object name and in kStoredEntries, so the three
    // must be renamed together or the stored value is lost.
    QComboBox* ComSelectCB = nullptr;
    QPushButton* ConnectBtn = nullptr;
    QPushButton* scanBtn = nullptr;
    QPushButton* Button1 = nullptr;
    // Ties the connection to the program gaining and losing focus, whereas cbReconnect reacts to
    // the device being unplugged and coming back.
    QCheckBox* cbAuto = nullptr;
    QCheckBox* cbReconnect = nullptr;
    // For this group and the next four, the item index and not the caption goes to the session, so
    // reordering captions changes the settings chosen.
    RadioGroup* BaudRateRG = nullptr;
    RadioGroup* DataBitsRG = nullptr;
    RadioGroup* ParityRG = nullptr;
    RadioGroup* StopBitsRG = nullptr;
    RadioGroup* HandshakingRG = nullptr;
    // Hidden from the user, but its index is still a stored entry and a change of it applies the
    // port choices.
    RadioGroup* ComPortRG = nullptr;
    QCheckBox* RTSinvCB = nullptr;
    QLineEdit* cbr_value = nullptr;
    QPushButton* QuitBtn = nullptr;
    QCheckBox* stayOnTopCB = nullptr;
    QPushButton* FontSetBtn = nullptr;
    // Read once, when Timer1 fires half a second after construction; ticking it later has no
    // effect until the next start.
    QCheckBox* startScript = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* aboutBtn = nullptr;
    QPushButton* asciitblBtn = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* scriptBtn = nullptr;
    QPushButton* remoteBtn = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;

    // Settings box.
    QGroupBox* SettingsBox = nullptr;
    QCheckBox* streamlogCB = nullptr;
    QSpinBox* sendDelay = nullptr;
    QSpinBox* ChCount0 = nullptr;
    QLabel* LabCount0 = nullptr;
    QPushButton* Button2 = nullptr;
    QSpinBox* RxClearChr = nullptr;

    // Macro buttons.
    QGroupBox* macroBox = nullptr;
    // Index 0 is the button M1 with the object name macroB1, so a button number is its index plus
    // one.
    std::array<QPushButton*, 24> macroB{};

    // Receive box and area.
    QGroupBox* RxBox = nullptr;
    QRadioButton* RxMemoStr = nullptr;
    QRadioButton* RxMemoHex = nullptr;
    QCheckBox* TCBox = nullptr;
    QCheckBox* CRLFCBox = nullptr;
    QCheckBox* LFCBox = nullptr;
    QCheckBox* CBoxDec = nullptr;
    QCheckBox* CBoxHex = nullptr;
    QCheckBox* CBoxBin = nullptr;
    QCheckBox* autoscrollCB = nullptr;
    QPushButton* ClrRxMemo = nullptr;
    QPushButton* StartLog = nullptr;
    QPushButton* StopLog = nullptr;
    // A SplitPanel behind a QWidget pointer, because that class is local to the file that builds
    // the controls; its height is set by property name. Panel4 is the same.
    QWidget* Panel3 = nullptr;
    QSplitter* Splitter = nullptr;
    QPlainTextEdit* RxMemo = nullptr;
    std::array<QPlainTextEdit*, 3> columnMemos{}; // Memo1 dec, Memo2 hex, Memo3 bin

    // Transmit area.
    QWidget* Panel4 = nullptr;
    QGroupBox* TxBox = nullptr;
    QPushButton* ClrTxMemo = nullptr;
    QPushButton* SendFileBtn = nullptr;
    QPushButton* SendBrkBtn = nullptr;
    QCheckBox* CRpLFCB = nullptr;
    // Holds two rows, the transmit line and the log note; its height decides whether the second
    // one can be seen.
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* TxEdit = nullptr;
    QCheckBox* TxCR = nullptr;
    QPushButton* TxSend = nullptr;
    QLineEdit* LogNote = nullptr;
    QPushButton* Copy2Log = nullptr;
    QPlainTextEdit* TxMemo = nullptr;

    // The first four lamps show input lines and cannot be toggled. DTRLed and RTSLed can, and
    // their values are what the driver is given after an open or a reconnection.
    IndicatorLamp* CTSLed = nullptr;
    IndicatorLamp* DSRLed = nullptr;
    IndicatorLamp* CDLed = nullptr;
    IndicatorLamp* RILed = nullptr;
    IndicatorLamp* DTRLed = nullptr;
    IndicatorLamp* RTSLed = nullptr;
    std::array<QLabel*, 6> m_lampLabels{}; // in the order of the lamps above
    QTimer ledtimer;
    FindDialog* FindDialog1 = nullptr;

    // Filled by setupStatusBar with StatusPanel objects; panelText and setPanelText index this
    // array.
    std::array<QLabel*, 5> m_panels{};
    StatusPanel* StatusMessage = nullptr;
    QTimer Timer1;
    QTimer Timer2;
    FormStorage* m_storage = nullptr;

    // Becomes true at the first show event and is not reset afterwards.
    bool m_shown = false;

    RxGraph m_graph;
    // Declared before m_session so that it is destroyed after it: the session keeps a reference to
    // this view and must not outlive it.
    std::unique_ptr<MemoReceiveView> m_rxView;
    std::unique_ptr<PortSession> m_session;
    // Built from the window before the constructor body has run. The controls are still null at
    // that moment, so its constructor must not call back into the host.
    MacroSender m_macro{*this};
    TxHistory m_txHistory;
    // The last text of "Find Hex Sequence" and the selection it left.
    QString m_hexSearch;
    int m_hexSelStart = 0;
    int m_hexSelLength = 0;
};

} // namespace corvane
