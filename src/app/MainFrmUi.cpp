// The main window's controls, built in code. Every control carries its own name as object
// name (the form storage and the tests find it by that) and an accessible name.
#include "app/MainFrm.h"
#include "widgets/Named.h"

#include "platform/AppTitle.h"

#include "widgets/IndicatorLamp.h"
#include "widgets/RadioGroup.h"
#include "widgets/StatusPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace corvane {

namespace {
// Sets a fixed position relative to the parent and returns the widget with its own type, so a
// control can be made, placed and assigned in one expression. It is meant for parents without a
// layout, which would override the geometry.
template <typename W> W* place(W* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
    return widget;
}

// With TabFocus a button is reached by keyboard but does not take the focus when clicked, so
// typing goes on in the box that had it.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& hint = QString()) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

// Unlike button, this leaves the focus policy at Qt's default.
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption,
                    const QString& hint = QString()) {
    auto* c = named(new QCheckBox(caption, parent), name);
    c->setToolTip(hint);
    return c;
}

// The range has to be set before the value, because a QSpinBox clamps to its present range, which
// starts at 0. Set in the other order, the -1 of RxClearChr would turn into 0.
QSpinBox* spinBox(QWidget* parent, const QString& name, const QString& description, int low, int high,
                  int value, const QString& hint) {
    auto* s = named(new QSpinBox(parent), name, description);
    s->setRange(low, high);
    s->setValue(value);
    s->setToolTip(hint);
    return s;
}

// Captions get no object name, as nothing looks them up; the parent owns them.
QLabel* label(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

// The accessible name is the object name without its last three characters: CTSLed gives CTS and
// CDLed gives CD. A lamp whose name does not end in Led would be read out wrongly. The cursor
// tells the two kinds apart, a hand for lamps that can be clicked and a question mark for those
// that only explain themselves.
IndicatorLamp* lamp(QWidget* parent, const QString& name, const QString& hintText, bool clickable) {
    auto* l = named(new IndicatorLamp(parent), name, name.left(name.size() - 3));
    l->setToolTip(hintText);
    l->setAccessibleDescription(hintText);
    l->setCursor(clickable ? Qt::PointingHandCursor : Qt::WhatsThisCursor);
    l->setToggleable(clickable);
    return l;
}

// Hints keep the classic CR LF line breaks of their texts; tool tips want LF.
QString hint(const char* text) {
    return QString::fromLatin1(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
} // namespace

// Panels whose Height is kept in the store belong to the splitter: the stored height is given
// to the splitter instead of fixing the widget.
class SplitPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Height READ height WRITE setHeight)
public:
    // The index must be the panel's real place in the splitter, 0 for the upper and 1 for the
    // lower, since setHeight writes to that entry of the sizes.
    SplitPanel(QSplitter* splitter, int index) : QWidget(splitter), m_splitter(splitter), m_index(index) {}
    // Takes the height from the other pane and keeps the total. With sizes 218 and 205, asking for
    // 300 on pane 0 gives 300 and 123, and asking for 500 is cut to the total of 423. A negative
    // height, or a call before both panes are in place, is ignored. Panel3, Panel4 and the
    // splitter's Top all write the same two sizes, so the last one restored decides.
    void setHeight(int h) {
        QList<int> sizes = m_splitter->sizes();
        if (sizes.size() != 2 || h < 0) return;
        const int total = sizes[0] + sizes[1];
        sizes[m_index] = std::min(h, total);
        sizes[1 - m_index] = total - sizes[m_index];
        m_splitter->setSizes(sizes);
    }

private:
    // Borrowed: the splitter is also the parent of this panel and deletes it.
    QSplitter* m_splitter;
    int m_index;
};

// The splitter's Top is where its handle sits in the window.
class TopSplitter : public QSplitter {
    Q_OBJECT
    Q_PROPERTY(int Top READ top WRITE setTop)
public:
    using QSplitter::QSplitter;
    // The handle between the two panes has index 1; Qt keeps the one with index 0 hidden. Without
    // a second pane there is no such handle, and the splitter's own y is given instead.
    int top() const { return handle(1) ? handle(1)->mapTo(window(), QPoint(0, 0)).y() : y(); }
    // Turns a window coordinate into the height of the upper pane by taking off the splitter's own
    // top. If that is at 264, a Top of 482 gives the upper pane 218, and the lower one gets the
    // remaining 205 of 423. A Top above the splitter gives 0, one below it the whole total.
    void setTop(int value) {
        const int above = mapTo(window(), QPoint(0, 0)).y();
        QList<int> sizes = this->sizes();
        if (sizes.size() != 2) return;
        const int total = sizes[0] + sizes[1];
        sizes[0] = std::clamp(value - above, 0, total);
        sizes[1] = total - sizes[0];
        setSizes(sizes);
    }
};

// The order of the addWidget calls is the order of the boxes from top to bottom. The status bar is
// set up apart from the column because QMainWindow places it itself.
void TMainForm::setupUi() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromLatin1(kProgramCaption));
    resize(720, 640);
    // The controls are dense, as on the classic form: a small font lets them fit their boxes.
    QFont small = font();
    // Sized in pixels, not points, because place also works in pixels; a font that grew with the
    // screen's resolution would run out of the fixed boxes.
    small.setPixelSize(11);
    setFont(small);
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(setupTopPanel());
    column->addWidget(setupSettingsBox());
    column->addWidget(setupMacroBox());
    column->addWidget(setupRxBox());
    // The two area methods below use this member as the parent of their panels, so it has to be
    // assigned before they run.
    Splitter = named(new TopSplitter(Qt::Vertical, central), QStringLiteral("Splitter"));
    // Keeps a drag from folding either pane away completely; each stops at its minimum size.
    Splitter->setChildrenCollapsible(false);
    // The boxes above have fixed heights, so the stretch of 1 gives the splitter whatever height
    // the window has left.
    column->addWidget(Splitter, 1);
    setupReceiveArea();
    setupTransmitArea();
    // Possible only now that both panes are in place: the first number goes to the receive area,
    // the second to the transmit area.
    Splitter->setSizes({218, 205});
    setCentralWidget(central);
    setupStatusBar();
}

// Fills one row from left to right: port column, the radio groups, handshaking, the custom speed
// column and the window buttons. Signals are connected later, so nothing set here reaches the
// session yet.
QWidget* TMainForm::setupTopPanel() {
    Panel1 = named(new QWidget(this), QStringLiteral("Panel1"));
    Panel1->setToolTip(
        QStringLiteral("Double click to hide and click to show buttons and COM port settings"));
    // A plain child widget leaves its background to its parent; this makes Panel1 paint its own,
    // so that a change of its palette becomes visible.
    Panel1->setAutoFillBackground(true);
    // The unfolded height, the same 100 that eventFilter sets when the panel is clicked.
    Panel1->setFixedHeight(100);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    auto* portColumn = new QWidget(Panel1);
    auto* portLayout = new QVBoxLayout(portColumn);
    portLayout->setContentsMargins(0, 0, 0, 0);
    portLayout->setSpacing(2);
    // The accelerator is there from the start, not only after the first disconnect.
    ConnectBtn = button(portColumn, QStringLiteral("ConnectBtn"), QStringLiteral("&Connect"),
                        QStringLiteral("Dis/Connect to port"));
    scanBtn = button(portColumn, QStringLiteral("scanBtn"), QStringLiteral("&ReScan"),
                     QStringLiteral("Scan for available ports"));
    ComSelectCB =
        named(new QComboBox(portColumn), QStringLiteral("ComSelectCB"), QStringLiteral("Port list"));
    // Lets the user type a port that the scan did not list; ApplyPortChoices reads the number from
    // this text and not from the index.
    ComSelectCB->setEditable(true);
    // Enter in the edit field chooses a port; it never adds the typed text to the list.
    ComSelectCB->setInsertPolicy(QComboBox::NoInsert);
    ComSelectCB->setToolTip(QStringLiteral("Select COM"));
    // The port list has no caption to carry an accelerator letter.
    auto* toPortList = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), this);
    // The shortcut belongs to the main window and works while that window is active. The reason
    // passed along marks the focus change as coming from the keyboard.
    connect(toPortList, &QShortcut::activated, ComSelectCB,
            [this] { ComSelectCB->setFocus(Qt::ShortcutFocusReason); });
    Button1 = button(portColumn, QStringLiteral("Button1"), QStringLiteral("COMs"),
                     QStringLiteral("Print out system COM ports"));
    cbAuto = checkBox(portColumn, QStringLiteral("cbAuto"), QStringLiteral("Auto Dis/Connect"),
                      hint("Auto Connect and Disconnect.\r\nIf you use same com port for \r\nsomething else. "
                           "Like programing,... "));
    cbReconnect = checkBox(portColumn, QStringLiteral("cbReconnect"), QStringLiteral("Auto Reconnect"),
                           QStringLiteral("Open the port again when its device comes back\n"
                                          "after it was unplugged or reset"));
    auto* scanRow = new QHBoxLayout;
    scanRow->addWidget(scanBtn);
    scanRow->addWidget(Button1);
    portLayout->addWidget(ConnectBtn);
    portLayout->addLayout(scanRow);
    portLayout->addWidget(ComSelectCB);
    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(cbAuto);
    autoRow->addWidget(cbReconnect);
    portLayout->addLayout(autoRow);
    row->addWidget(portColumn);

    // The session gets the index, so new rates cannot be put in the middle without changing what
    // it makes of them: 600 is 0, 9600 is 4, 115200 is 11 and custom is 14.
    BaudRateRG = named(new RadioGroup(QStringLiteral(" Baud rate "),
                                      {"600", "1200", "2400", "4800", "9600", "14400", "19200", "28800",
                                       "38400", "56000", "57600", "115200", "128000", "256000", "custom"},
                                      3, Panel1),
                       QStringLiteral("BaudRateRG"));
    // Here the number of bits is the index plus 5, so the default index 3 means 8 bits.
    DataBitsRG = named(new RadioGroup(QStringLiteral("Data bits"), {"5", "6", "7", "8"}, 1, Panel1),
                       QStringLiteral("DataBitsRG"));
    ParityRG =
        named(new RadioGroup(QStringLiteral("Parity "), {"none", "odd", "even", "mark", "space"}, 1, Panel1),
              QStringLiteral("ParityRG"));
    // The index is not the number of stop bits: 1.5 is item 1 and 2 is item 2.
    StopBitsRG = named(new RadioGroup(QStringLiteral("Stop bits"), {"1", "1.5", "2"}, 1, Panel1),
                       QStringLiteral("StopBitsRG"));
    HandshakingRG =
        named(new RadioGroup(QStringLiteral("Handshaking "),
                             {"none", "RTS/CTS", "XON/XOFF", "RTS/CTS+XON/XOFF", "RTS on TX"}, 1, Panel1),
              QStringLiteral("HandshakingRG"));
    ComPortRG = named(new RadioGroup(QStringLiteral(" COM Port "),
                                     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 2, Panel1),
                      QStringLiteral("ComPortRG"));
    // Left out of the row as well, so it takes no room. It still exists under its object name,
    // which the storage needs.
    ComPortRG->hide();
    // The starting values are 9600 baud, 8 data bits, no parity, 1 stop bit and no handshaking,
    // until stored values replace them.
    BaudRateRG->setItemIndex(4);
    DataBitsRG->setItemIndex(3);
    ParityRG->setItemIndex(0);
    StopBitsRG->setItemIndex(0);
    HandshakingRG->setItemIndex(0);
    ComPortRG->setItemIndex(0);
    // HandshakingRG is not in this list because it shares a column of its own with the invert box,
    // built next.
    for (QWidget* group : std::initializer_list<QWidget*>{BaudRateRG, DataBitsRG, ParityRG, StopBitsRG})
        row->addWidget(group);

    auto* flowColumn = new QWidget(Panel1);
    auto* flowLayout = new QHBoxLayout(flowColumn);
    flowLayout->setContentsMargins(0, 0, 0, 0);
    flowLayout->setSpacing(2);
    flowLayout->addWidget(HandshakingRG);
    RTSinvCB = checkBox(flowColumn, QStringLiteral("RTSinvCB"), QStringLiteral("invert"));
    // Aligned to the bottom so that the box stands beside the last handshaking choices and not in
    // the middle of the group.
    flowLayout->addWidget(RTSinvCB, 0, Qt::AlignBottom);
    row->addWidget(flowColumn);

    auto* speedColumn = new QWidget(Panel1);
    auto* speedLayout = new QVBoxLayout(speedColumn);
    speedLayout->setContentsMargins(0, 0, 0, 0);
    speedLayout->setSpacing(2);
    speedLayout->addWidget(label(speedColumn, QStringLiteral("custom BR")));
    // The starting text agrees with the default baud rate above. FormCreate passes it on to the
    // session, as no signal is connected at this point.
    cbr_value = named(new QLineEdit(QStringLiteral("9600"), speedColumn), QStringLiteral("cbr_value"),
                      QStringLiteral("custom BR"));
    cbr_value->setToolTip(QStringLiteral("Custom boudrate (bps)"));
    cbr_value->setMaximumWidth(80);
    speedLayout->addWidget(cbr_value);
    stayOnTopCB = checkBox(speedColumn, QStringLiteral("stayOnTopCB"), QStringLiteral("Stay on Top"));
    startScript = checkBox(speedColumn, QStringLiteral("startScript"), QStringLiteral("AutoStart Script"));
    FontSetBtn = button(speedColumn, QStringLiteral("FontSetBtn"), QStringLiteral("Set font"));
    speedLayout->addWidget(stayOnTopCB);
    speedLayout->addWidget(startScript);
    speedLayout->addWidget(FontSetBtn);
    row->addWidget(speedColumn);

    auto* buttons = new QWidget(Panel1);
    auto* grid = new QGridLayout(buttons);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    QuitBtn =
        button(buttons, QStringLiteral("QuitBtn"), QStringLiteral("&Quit"), QStringLiteral("Quit Corvane"));
    HelpBtn =
        button(buttons, QStringLiteral("HelpBtn"), QStringLiteral("&Help"), QStringLiteral("Quick Help"));
    aboutBtn = button(buttons, QStringLiteral("aboutBtn"), QStringLiteral("&About.."),
                      QStringLiteral("About program"));
    asciitblBtn = button(buttons, QStringLiteral("asciitblBtn"), QStringLiteral("ASCII table"));
    Button3 = button(buttons, QStringLiteral("Button3"), QStringLiteral("Graph"));
    scriptBtn = button(buttons, QStringLiteral("scriptBtn"), QStringLiteral("Scripting"));
    remoteBtn = button(buttons, QStringLiteral("remoteBtn"), QStringLiteral("Remote"));
    Button4 = button(buttons, QStringLiteral("Button4"), QStringLiteral("Req/Resp"));
    Button5 = button(buttons, QStringLiteral("Button5"), QStringLiteral("Set Macros"));
    // The position in this array decides the place in the grid, which is filled down each column
    // of four. Button3, at index 4, opens the second column; scriptBtn at 5 goes to row 1, column
    // 1; Button5 at 8 stands alone at the top of the third.
    const std::array<QPushButton*, 9> order{QuitBtn,   HelpBtn,   aboutBtn, asciitblBtn, Button3,
                                            scriptBtn, remoteBtn, Button4,  Button5};
    for (int i = 0; i < static_cast<int>(order.size()); ++i)
        grid->addWidget(order[static_cast<size_t>(i)], i % 4, i / 4);
    row->addWidget(buttons);
    // Takes up the spare width of a wide window, so the groups stay together at the left.
    row->addStretch(1);
    return Panel1;
}

// Uses fixed positions instead of a layout, so each x below has to leave room for the control
// before it: the delay field starts at 138 and is 60 wide, and the next caption begins at 206.
QGroupBox* TMainForm::setupSettingsBox() {
    SettingsBox = named(new QGroupBox(QStringLiteral("Settings"), this), QStringLiteral("SettingsBox"));
    // Must stay equal to the unfolded height of this box in eventFilter, or the first click on it
    // would change its size.
    SettingsBox->setFixedHeight(57);
    streamlogCB = place(checkBox(SettingsBox, QStringLiteral("streamlogCB"), QStringLiteral("Stream log"),
                                 hint("Stream log file\r\nwithout header&footer")),
                        8, 18, 90, 18);
    place(label(SettingsBox, QStringLiteral("Delay")), 104, 20, 34, 16);
    // In milliseconds, up to one second; the default 0 adds no delay.
    sendDelay = place(spinBox(SettingsBox, QStringLiteral("sendDelay"), QStringLiteral("Send delay"), 0, 1000,
                              0, hint("Delay between bytes\r\nwhile sending file or\r\nmacro commands [ms]")),
                      138, 16, 60, 22);
    place(label(SettingsBox, QStringLiteral("Rx Clear")), 206, 20, 48, 16);
    // The range reaches one below the byte values 0 to 255. The default -1 equals no byte, so
    // nothing is cleared until a code is chosen.
    RxClearChr =
        place(spinBox(SettingsBox, QStringLiteral("RxClearChr"), QStringLiteral("Auto-clear character"), -1,
                      255, -1, hint("Character for auto RxBox Clear\r\nASCII code in dec format")),
              256, 16, 54, 22);
    place(label(SettingsBox, QStringLiteral("Count")), 318, 20, 36, 16);
    // Covers every byte value and starts at 13, the carriage return, which makes the counter count
    // line ends at first.
    ChCount0 =
        place(spinBox(SettingsBox, QStringLiteral("ChCount0"), QStringLiteral("Character to count"), 0, 255,
                      13, hint("ASCII code of the char which\r\nwill be counted;\r\nfor example 13 - <CR>")),
              356, 16, 54, 22);
    place(label(SettingsBox, QStringLiteral("Cnt =")), 416, 20, 32, 16);
    // A StatusPanel instead of a plain label, with a spoken name of its own, because its text
    // changes while the program runs.
    LabCount0 = place(
        named(new StatusPanel(QStringLiteral("Character count"), SettingsBox), QStringLiteral("LabCount0")),
        450, 20, 50, 16);
    LabCount0->setText(QStringLiteral("0"));
    Button2 =
        place(button(SettingsBox, QStringLiteral("Button2"), QStringLiteral("Reset Cnt")), 500, 16, 64, 22);
    // The lamps and their captions get no position here: FormResize places them, since it depends
    // on the window width. The false makes them displays only, as these lines are driven by the
    // other side.
    CTSLed = lamp(SettingsBox, QStringLiteral("CTSLed"), hint("Clear To Send\r\npin 8 on RS232 DB9"), false);
    DSRLed = lamp(SettingsBox, QStringLiteral("DSRLed"), hint("Data Set Ready\r\npin 6 on RS232 DB9"), false);
    CDLed = lamp(SettingsBox, QStringLiteral("CDLed"), hint("Carrier Detect\r\npin 1 on RS232 DB9"), false);
    RILed = lamp(SettingsBox, QStringLiteral("RILed"), hint("Ring Indicator\r\npin 9 on RS232 DB9"), false);
    // Fills labels 0 to 3 in the order of the lamps above; FormResize pairs lamp and caption by
    // these indexes.
    const std::array<const char*, 4> names{"CTS", "DSR", "CD", "RI"};
    for (size_t i = 0; i < names.size(); ++i)
        m_lampLabels[i] = label(SettingsBox, QString::fromLatin1(names[i]));
    return SettingsBox;
}

// The box is 54 high, which has to hold its title and two rows of buttons 16 high; taller buttons
// would be cut off.
QGroupBox* TMainForm::setupMacroBox() {
    macroBox = named(new QGroupBox(QStringLiteral("Macros"), this), QStringLiteral("macroBox"));
    macroBox->setFixedHeight(54);
    auto* grid = new QGridLayout(macroBox);
    grid->setContentsMargins(4, 0, 4, 1);
    grid->setSpacing(1);
    // The count must match the size of macroB.
    for (int i = 0; i < 24; ++i) {
        const QString caption = QStringLiteral("M%1").arg(i + 1);
        macroB[static_cast<size_t>(i)] = button(macroBox, QStringLiteral("macroB%1").arg(i + 1), caption);
        macroB[static_cast<size_t>(i)]->setFixedHeight(16);
        // Two rows of twelve: M12, at index 11, ends the first row, and M14, at index 13, is in
        // row 1, column 1.
        grid->addWidget(macroB[static_cast<size_t>(i)], i / 12, i % 12);
    }
    return macroBox;
}

// Another box with fixed positions. Its height of 50 is also its unfolded height in eventFilter.
QGroupBox* TMainForm::setupRxBox() {
    RxBox = named(new QGroupBox(QStringLiteral("Receive"), this), QStringLiteral("RxBox"));
    RxBox->setFixedHeight(50);
    // The two radio buttons exclude each other simply because they share RxBox as parent; moving
    // one elsewhere would let both be on.
    RxMemoStr = place(named(new QRadioButton(QStringLiteral("ASCII"), RxBox), QStringLiteral("RxMemoStr")), 8,
                      20, 56, 18);
    RxMemoHex = place(named(new QRadioButton(QStringLiteral("HEX"), RxBox), QStringLiteral("RxMemoHex")), 64,
                      20, 50, 18);
    // One of the two has to be on from the start, since neither is checked by default.
    RxMemoStr->setChecked(true);
    TCBox = place(checkBox(RxBox, QStringLiteral("TCBox"), QStringLiteral("Time"),
                           hint("Show time in Receive box\r\nand timestamp in log file")),
                  120, 20, 52, 18);
    CRLFCBox = place(checkBox(RxBox, QStringLiteral("CRLFCBox"), QStringLiteral("CR=LF")), 174, 20, 62, 18);
    // These three start unchecked, which agrees with the column memos starting hidden in
    // setupReceiveArea; a change to one needs the same change to the other.
    CBoxDec = place(checkBox(RxBox, QStringLiteral("CBoxDec"), QStringLiteral("Dec")), 240, 20, 46, 18);
    CBoxHex = place(checkBox(RxBox, QStringLiteral("CBoxHex"), QStringLiteral("Hex")), 288, 20, 46, 18);
    CBoxBin = place(checkBox(RxBox, QStringLiteral("CBoxBin"), QStringLiteral("Bin")), 336, 20, 46, 18);
    autoscrollCB = place(checkBox(RxBox, QStringLiteral("autoscrollCB"), QStringLiteral("AutoScroll"),
                                  QStringLiteral("Enable/Disable auto scrolling")),
                         386, 20, 84, 18);
    // Set before any signal is connected, so it triggers nothing; FormShow runs the handler once
    // when the window first appears.
    autoscrollCB->setChecked(true);
    ClrRxMemo = place(button(RxBox, QStringLiteral("ClrRxMemo"), QStringLiteral("CLEAR"),
                             hint("Clear Receive box\r\nHotKey=ESC")),
                      474, 17, 56, 24);
    StartLog = place(button(RxBox, QStringLiteral("StartLog"), QStringLiteral("StartLog")), 534, 17, 64, 24);
    StopLog = place(button(RxBox, QStringLiteral("StopLog"), QStringLiteral("StopLog")), 600, 17, 64, 24);
    // Their captions run two words together; read as words.
    StartLog->setAccessibleName(QStringLiteral("Start log"));
    StopLog->setAccessibleName(QStringLiteral("Stop log"));
    // At the start no log is open, so there is nothing to stop.
    StopLog->setEnabled(false);
    LFCBox =
        place(checkBox(RxBox, QStringLiteral("LFCBox"), QStringLiteral("LF ends line"),
                       hint("An LF ends a line for the responder,\r\nremote clients, scripts and graph;\r\n"
                            "CR LF stays one line")),
              670, 20, 100, 18);
    return RxBox;
}

// Puts the receive box and the three value columns side by side in the upper pane. All four use
// the same font and size, so their lines have the same height.
QWidget* TMainForm::setupReceiveArea() {
    Panel3 = named(new SplitPanel(Splitter, 0), QStringLiteral("Panel3"));
    auto* row = new QHBoxLayout(Panel3);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    RxMemo = named(new QPlainTextEdit(Panel3), QStringLiteral("RxMemo"), QStringLiteral("Receive box"));
    RxMemo->setReadOnly(true);
    // A keyboard user moves a caret through received text and selects from it, for Find and Copy.
    RxMemo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A bar that came and went would change the width of the text and wrap its lines anew.
    RxMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont rxFont(QStringLiteral("Courier New"));
    // Where Courier New is not installed, this makes Qt look for another typewriter font. The box
    // needs one so that hexadecimal bytes line up.
    rxFont.setStyleHint(QFont::TypeWriter);
    rxFont.setPixelSize(11);
    RxMemo->setFont(rxFont);
    row->addWidget(RxMemo, 1);
    const std::array<const char*, 3> heads{"dec", "hex", "bin"};
    const std::array<const char*, 3> hints{"DEC value", "HEX value", "BIN value"};
    const std::array<const char*, 3> names{"Decimal column", "Hexadecimal column", "Bit pattern column"};
    for (size_t i = 0; i < 3; ++i) {
        auto* memo = named(new QPlainTextEdit(Panel3), QStringLiteral("Memo%1").arg(i + 1),
                           QString::fromLatin1(names[i]));
        memo->setReadOnly(true);
        memo->setToolTip(QString::fromLatin1(hints[i]));
        memo->setPlaceholderText(QString::fromLatin1(heads[i]));
        // Index 2 is the bit column, where a byte takes eight digits instead of two or three,
        // hence the greater width.
        memo->setFixedWidth(i == 2 ? 80 : 44);
        memo->setFont(rxFont);
        // A hidden widget takes no room in the layout, so the receive box has the full width until
        // a column is shown.
        memo->hide();
        // The index order decimal, hexadecimal, binary is what the constructor relies on when it
        // hands the memos to MemoReceiveView.
        columnMemos[i] = memo;
        row->addWidget(memo);
    }
    // The panel is already a child of the splitter; adding it here, before Panel4 is made, fixes
    // it as pane 0, the index it was built with.
    Splitter->addWidget(Panel3);
    return Panel3;
}

// Builds the lower pane: the transmit buttons, the line with the log note, and the transmit box,
// which takes all the height left. It has to run after setupReceiveArea, because its panel is
// built as pane 1.
QWidget* TMainForm::setupTransmitArea() {
    Panel4 = named(new SplitPanel(Splitter, 1), QStringLiteral("Panel4"));
    auto* column = new QVBoxLayout(Panel4);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    TxBox = named(new QGroupBox(QStringLiteral("Transmit"), Panel4), QStringLiteral("TxBox"));
    TxBox->setFixedHeight(43);
    ClrTxMemo = place(button(TxBox, QStringLiteral("ClrTxMemo"), QStringLiteral("CLEAR")), 8, 15, 56, 24);
    SendFileBtn =
        place(button(TxBox, QStringLiteral("SendFileBtn"), QStringLiteral("Send File")), 68, 15, 70, 24);
    SendBrkBtn = place(button(TxBox, QStringLiteral("SendBrkBtn"), QStringLiteral("BREAK")), 142, 15, 60, 24);
    CRpLFCB =
        place(checkBox(TxBox, QStringLiteral("CRpLFCB"), QStringLiteral("CR=CR+LF"),
                       hint("if checked then ENTER\r\nkey in transmit box send\r\n<CR><LF> else only <CR>")),
              210, 18, 90, 18);
    // These two lines are driven by this side, so the lamps can be clicked. The driver is given
    // their state after a port is opened.
    DTRLed = lamp(TxBox, QStringLiteral("DTRLed"),
                  hint("Data Terminal Ready\r\npin 4 on RS232 DB9\r\nClick to toggle"), true);
    RTSLed = lamp(TxBox, QStringLiteral("RTSLed"),
                  hint("Request To Send\r\npin 7 on RS232 DB9\r\nClick to toggle"), true);
    // Continues the label indexes after the four of setupSettingsBox. These captions belong to
    // TxBox, so their positions are measured from that box.
    m_lampLabels[4] = label(TxBox, QStringLiteral("DTR"));
    m_lampLabels[5] = label(TxBox, QStringLiteral("RTS"));
    column->addWidget(TxBox);

    GroupBox4 = named(new QGroupBox(Panel4), QStringLiteral("GroupBox4"),
                      QStringLiteral("Transmit line and log note"));
    // High enough for both rows, the second of which ends at 54. FormShow lowers it to 33 when the
    // window first appears.
    GroupBox4->setFixedHeight(60);
    // The width is provisional: FormResize sets it to the window width less 140, and moves TxCR
    // and TxSend along with it.
    TxEdit = place(named(new QLineEdit(GroupBox4), QStringLiteral("TxEdit"), QStringLiteral("Transmit line")),
                   8, 4, 560, 22);
    TxEdit->setToolTip(hint(
        "Type and press enter to send. \r\nYou can use macro format to send bytes in hex or dec fomat."));
    TxCR = place(
        checkBox(GroupBox4, QStringLiteral("TxCR"), QStringLiteral("+CR"), QStringLiteral("Add CR/CR+LF")),
        570, 6, 48, 18);
    TxSend = place(button(GroupBox4, QStringLiteral("TxSend"), QStringLiteral("-> Send")), 620, 3, 70, 24);
    // The text LogNote here is the starting content of the field, not a caption; the accessible
    // name is the one that follows.
    LogNote = place(named(new QLineEdit(QStringLiteral("LogNote"), GroupBox4), QStringLiteral("LogNote"),
                          QStringLiteral("Log note")),
                    8, 32, 570, 22);
    Copy2Log =
        place(button(GroupBox4, QStringLiteral("Copy2Log"), QStringLiteral("-> Log File")), 600, 31, 84, 24);
    // The note row is cut off while no log is open; hidden, it is no tab stop either.
    LogNote->hide();
    Copy2Log->hide();
    column->addWidget(GroupBox4);

    TxMemo = named(new QPlainTextEdit(Panel4), QStringLiteral("TxMemo"), QStringLiteral("Transmit box"));
    // Every echoed macro would stay in an undo history for the whole run.
    TxMemo->setUndoRedoEnabled(false);
    // Chosen separately from the receive font and stored separately too; FontSetBtnClick gives
    // both boxes the same one.
    QFont txFont(QStringLiteral("Courier"));
    txFont.setStyleHint(QFont::TypeWriter);
    txFont.setPixelSize(11);
    TxMemo->setFont(txFont);
    // The only stretch in this column, so dragging the splitter changes the height of this box and
    // leaves the two above as they are.
    column->addWidget(TxMemo, 1);
    Splitter->addWidget(Panel4);
    return Panel4;
}

// Creates the five panels behind setPanelText and the separate device message. Without them
// setPanelText would meet null pointers, so this must run before any connection is tried.
void TMainForm::setupStatusBar() {
    auto* bar = named(new QStatusBar(this), QStringLiteral("StatusBar"), QStringLiteral("Status bar"));
    bar->setToolTip(QStringLiteral("Double Click to clear Rx & Tx counter"));
    bar->setSizeGripEnabled(false);
    // Minimum widths in pixels, one for each panel and in the same order as the meanings below; a
    // longer text can still widen its panel.
    const std::array<int, 5> widths{130, 80, 80, 100, 50};
    const std::array<const char*, 5> meanings{"Connection", "Received", "Sent", "Line state",
                                              "File and script"};
    for (size_t i = 0; i < widths.size(); ++i) {
        // The names run from StatusPanel0 to StatusPanel4 and so agree with the index that
        // setPanelText takes.
        m_panels[i] = named(new StatusPanel(QString::fromLatin1(meanings[i]), bar),
                            QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        // Only the last panel, where i + 1 equals 5, gets a stretch and grows with the window; the
        // others keep the width they need.
        bar->addWidget(m_panels[i], i + 1 == widths.size() ? 1 : 0);
    }
    // What happened to the device: why it could not be opened, that it went away or came back.
    StatusMessage = named(new StatusPanel(QStringLiteral("Device"), bar), QStringLiteral("StatusMessage"));
    // A permanent widget stands at the right end and is not covered by the temporary messages of a
    // QStatusBar, so news of the device stays readable.
    bar->addPermanentWidget(StatusMessage);
    setStatusBar(bar);
}

} // namespace corvane

#include "MainFrmUi.moc"
