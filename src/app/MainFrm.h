#pragma once

#include "ComDrv32.h"

#include <QMainWindow>
#include <QTimer>
#include <array>

class FormStorage;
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
class RadioGroup;

// The main window: the port, its choices and the connection, the receive and transmit areas
// and the buttons that open every other window.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(std::unique_ptr<SerialBackend> backend = nullptr, QWidget* parent = nullptr);
    ~TMainForm() override;

    TCommPortDriver* CommPortDriver = nullptr;

    // The last value parsed from cbr_value; 0 when it is not a whole number.
    int32_t customSpeed() const { return m_customSpeed; }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

    // The DTR and RTS states the user chose (the lamps); applied at every connect.
    bool dtrChosen() const { return m_dtrChosen; }
    bool rtsChosen() const { return m_rtsChosen; }

public slots:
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
    void QuitBtnClick();
    void stayOnTopCBClick();
    void FontSetBtnClick();
    void Timer1Timer();
    void Timer2Timer();
    void FormResize();
    void scanBtnClick();

protected:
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
    QWidget* setupReceiveArea();
    QWidget* setupTransmitArea();
    void setupStatusBar();
    void connectSignals();
    void openPort();
    void closePort();
    void FormShow();
    void setBoxHeight(QWidget* box, int height);

    // Top panel: port choices and buttons.
    QWidget* Panel1 = nullptr;
    QComboBox* ComSelectCB = nullptr;
    QPushButton* ConnectBtn = nullptr;
    QPushButton* scanBtn = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* cbAuto = nullptr;
    RadioGroup* BaudRateRG = nullptr;
    RadioGroup* DataBitsRG = nullptr;
    RadioGroup* ParityRG = nullptr;
    RadioGroup* StopBitsRG = nullptr;
    RadioGroup* HandshakingRG = nullptr;
    RadioGroup* ComPortRG = nullptr;
    QCheckBox* RTSinvCB = nullptr;
    QLineEdit* cbr_value = nullptr;
    QPushButton* QuitBtn = nullptr;
    QCheckBox* stayOnTopCB = nullptr;
    QPushButton* FontSetBtn = nullptr;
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
    std::array<QPushButton*, 24> macroB{};

    // Receive box and area.
    QGroupBox* RxBox = nullptr;
    QRadioButton* RxMemoStr = nullptr;
    QRadioButton* RxMemoHex = nullptr;
    QCheckBox* TCBox = nullptr;
    QCheckBox* CRLFCBox = nullptr;
    QCheckBox* CBoxDec = nullptr;
    QCheckBox* CBoxHex = nullptr;
    QCheckBox* CBoxBin = nullptr;
    QCheckBox* autoscrollCB = nullptr;
    QPushButton* ClrRxMemo = nullptr;
    QPushButton* StartLog = nullptr;
    QPushButton* StopLog = nullptr;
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
    QGroupBox* GroupBox4 = nullptr;
    QLineEdit* TxEdit = nullptr;
    QCheckBox* TxCR = nullptr;
    QPushButton* TxSend = nullptr;
    QLineEdit* LogNote = nullptr;
    QPushButton* Copy2Log = nullptr;
    QPlainTextEdit* TxMemo = nullptr;

    std::array<QLabel*, 5> m_panels{};
    QTimer Timer1;
    QTimer Timer2;
    FormStorage* m_storage = nullptr;

    int32_t m_customSpeed = 0;
    bool m_dtrChosen = false;
    bool m_rtsChosen = false;
    bool m_shown = false;
};
