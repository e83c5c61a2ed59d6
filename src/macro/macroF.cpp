/*
 * Runs a tool window with one row per macro: a name, a text, a send button, a repeat interval and
 * an auto-repeat box with its timer. Signals of one kind share a slot, which finds its row by
 * looking sender() up in m_rows. A button click and a timer tick both end in sendMacroOfRow, which
 * passes the row's text to the sendMacro hook. Name changes and auto-repeat are mirrored on the
 * main window's buttons through the other hook. Load and Save move names and texts between the
 * rows and a MacroFile, and FormStorage keeps them in the settings.
 */
#include "macro/macroF.h"
#include "widgets/Named.h"

#include "platform/FormStorage.h"
#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/Services.h"
#include "widgets/StatusPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane {

namespace {
// These entries must match the object names given in setupUi and addRow: FormStorage looks the
// controls up by name and skips an entry it can't resolve. Intervals and auto-repeat are not
// listed, so they start from their defaults.
QStringList storedEntries() {
    QStringList entries{QStringLiteral("filenameL.Caption")};
    for (int n = 1; n <= kMacroBankSize; ++n)
        entries << QStringLiteral("macro%1E.Text").arg(n);
    for (int n = 1; n <= kMacroBankSize; ++n)
        entries << QStringLiteral("macro%1NE.Text").arg(n);
    return entries;
}

// Auto repeat shows as a red caption on the main window's button.
void paintAutoRepeat(QAbstractButton* button, bool on) {
    // Changes a copy of the button's palette, so its other colours stay. Switching off takes the
    // application's colour for this kind of widget, so no earlier colour has to be remembered.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText,
                     on ? QColor(Qt::red) : QApplication::palette(button).color(QPalette::ButtonText));
    button->setPalette(palette);
}

// Load and Save share these settings and differ in the filter text they pass.
Services::FileDialog macroFileDialog(const char* filter) {
    Services::FileDialog dialog;
    dialog.filter = QString::fromLatin1(filter);
    dialog.defaultExt = QStringLiteral(".cmf");
    return dialog;
}
} // namespace

TmacroForm::TmacroForm(Hooks hooks, QWidget* parent) : QWidget(parent, Qt::Tool), m_hooks(std::move(hooks)) {
    setupUi();
    connectAll();
    // Set after connecting, so the name handlers bring both windows' captions in line.
    for (int i = 0; i < kMacroBankSize; ++i)
        m_rows[static_cast<std::size_t>(i)].name->setText(QStringLiteral("M%1").arg(i + 1));
    // The storage is a child of the form and is deleted with it. It fills in the entries when the
    // form is shown, so a stored name replaces the default "M1", and the name handler then passes
    // it on to both buttons. The last argument leaves the window's position out.
    new FormStorage(this, QString(), storedEntries(), false);
}

void TmacroForm::setupUi() {
    setObjectName(QStringLiteral("macroForm"));
    setWindowTitle(QStringLiteral("Macro Settings"));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    m_loadBtn = named(new QPushButton(this), QStringLiteral("BitBtn1"));
    m_loadBtn->setText(QStringLiteral("Load"));
    m_saveBtn = named(new QPushButton(this), QStringLiteral("Button1"));
    m_saveBtn->setText(QStringLiteral("Save"));
    m_loadOldCB = named(new QCheckBox(this), QStringLiteral("loadoldCB"));
    m_loadOldCB->setText(QStringLiteral("old format"));
    m_fileNameL = named(new StatusPanel(QStringLiteral("Macro file"), this), QStringLiteral("filenameL"));
    m_fileNameL->setText(QStringLiteral("."));
    fileRow->addWidget(m_loadBtn);
    fileRow->addWidget(m_saveBtn);
    fileRow->addWidget(m_loadOldCB);
    fileRow->addWidget(m_fileNameL, 1);
    layout->addLayout(fileRow);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    grid->setColumnStretch(1, 1);
    for (int n = 1; n <= kMacroBankSize; ++n)
        addRow(grid, n);
    layout->addLayout(grid);
}

void TmacroForm::addRow(QGridLayout* grid, int number) {
    Row& row = m_rows[static_cast<std::size_t>(number - 1)];
    const int line = number - 1;
    row.name = named(new QLineEdit(this), QStringLiteral("macro%1NE").arg(number),
                     QStringLiteral("Macro %1 name").arg(number));
    row.name->setFixedWidth(70);
    row.text = named(new QLineEdit(this), QStringLiteral("macro%1E").arg(number),
                     QStringLiteral("Macro %1 text").arg(number));
    row.text->setMinimumWidth(280);
    row.text->installEventFilter(this);
    const QString caption = QStringLiteral("M%1").arg(number);
    row.button = named(new QPushButton(this), QStringLiteral("bMacro%1").arg(number));
    row.button->setText(caption);
    row.interval = named(new QSpinBox(this), QStringLiteral("autoM%1value").arg(number),
                         QStringLiteral("Macro %1 interval").arg(number));
    // The lower bound matters for the timer: at 0 ms it would fire on every pass of the event
    // loop.
    row.interval->setRange(10, 99999);
    row.interval->setSingleStep(10);
    row.interval->setValue(1000);
    row.interval->setToolTip(QStringLiteral("Repeat interval [ms]"));
    row.autoRepeat = named(new QCheckBox(this), QStringLiteral("autoM%1CB").arg(number),
                           QStringLiteral("Macro %1 auto-repeat").arg(number));
    row.autoRepeat->setToolTip(QStringLiteral("Auto repeat"));
    row.timer = new QTimer(this);
    row.timer->setObjectName(QStringLiteral("macro%1timer").arg(number));
    // The interval's change signal is not connected yet, so the default of 1000 ms has to be
    // copied to the timer here.
    row.timer->setInterval(row.interval->value());

    grid->addWidget(row.name, line, 0);
    grid->addWidget(row.text, line, 1);
    grid->addWidget(row.button, line, 2);
    grid->addWidget(row.interval, line, 3);
    grid->addWidget(row.autoRepeat, line, 4);
}

// The row slots depend on sender(), so they work when a signal calls them; without one, rowOf gets
// null and they return.
void TmacroForm::connectAll() {
    for (const Row& row : m_rows) {
        connect(row.button, &QPushButton::clicked, this, &TmacroForm::parseMacroBtnClick);
        connect(row.timer, &QTimer::timeout, this, &TmacroForm::macro1timerTimer);
        connect(row.autoRepeat, &QCheckBox::toggled, this, &TmacroForm::autoM1CBClick);
        connect(row.interval, &QSpinBox::valueChanged, this, &TmacroForm::autoM1valueChange);
        connect(row.name, &QLineEdit::textChanged, this, &TmacroForm::macro1NEChange);
    }
    connect(m_loadBtn, &QPushButton::clicked, this, &TmacroForm::BitBtn1Click);
    connect(m_saveBtn, &QPushButton::clicked, this, &TmacroForm::Button1Click);
}

// Null and controls outside the rows, such as the Load button, give -1, which the callers take as
// "do nothing".
int TmacroForm::rowOf(const QObject* control) const {
    for (int i = 0; i < kMacroBankSize; ++i) {
        const Row& row = m_rows[static_cast<std::size_t>(i)];
        if (control == row.text || control == row.name || control == row.button || control == row.interval ||
            control == row.autoRepeat || control == row.timer)
            return i;
    }
    return -1;
}

// The hook counts from 1, so row 0 asks for button 1. A missing hook and a missing button both
// come back as null.
QAbstractButton* TmacroForm::mainButton(int row) const {
    return m_hooks.mainButton ? m_hooks.mainButton(row + 1) : nullptr;
}

// click() emits clicked before it returns, so the macro is sent by then. MacroSender's %M needs
// this to finish the inner macro before the outer one goes on.
void TmacroForm::pressMacroButton(int number) {
    if (number >= 1 && number <= kMacroBankSize) m_rows[static_cast<std::size_t>(number - 1)].button->click();
}

void TmacroForm::sendMacroOfRow(const QObject* control) {
    const int i = rowOf(control);
    if (i < 0) return;
    // Copied out of the field first, so edits made while the macro is being sent don't affect it.
    const std::string macro = toBytes(m_rows[static_cast<std::size_t>(i)].text->text());
    guarded([&] { m_hooks.sendMacro(macro); });
}

void TmacroForm::parseMacroBtnClick() {
    sendMacroOfRow(sender());
}

void TmacroForm::macro1timerTimer() {
    sendMacroOfRow(sender());
}

void TmacroForm::autoM1CBClick() {
    const int i = rowOf(sender());
    if (i < 0) return;
    const Row& row = m_rows[static_cast<std::size_t>(i)];
    const bool on = row.autoRepeat->isChecked();
    // The timer repeats and starts with a full wait: at 1000 ms the first sending comes one second
    // after the box is ticked.
    row.timer->setInterval(row.interval->value());
    if (on)
        row.timer->start();
    else
        row.timer->stop();
    if (QAbstractButton* button = mainButton(i)) paintAutoRepeat(button, on);
}

void TmacroForm::autoM1valueChange() {
    const int i = rowOf(sender());
    if (i < 0) return;
    const Row& row = m_rows[static_cast<std::size_t>(i)];
    // On a running timer this restarts the wait: a change to 500 ms sends 500 ms from now. A
    // stopped timer just keeps the value.
    row.timer->setInterval(row.interval->value());
}

void TmacroForm::macro1NEChange() {
    const int i = rowOf(sender());
    if (i < 0) return;
    const Row& row = m_rows[static_cast<std::size_t>(i)];
    const QString caption = row.name->text();
    row.button->setText(caption);
    if (QAbstractButton* button = mainButton(i)) button->setText(caption);
}

// A click into a macro text: the texts no longer match the file named in filenameL.
void TmacroForm::macro1EChange() {
    m_fileNameL->clear();
}

bool TmacroForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the text fields, so a click into a name doesn't count. The event
    // still goes on to the field.
    if (event->type() == QEvent::MouseButtonPress && rowOf(watched) >= 0) macro1EChange();
    return QWidget::eventFilter(watched, event);
}

MacroBank TmacroForm::bank() const {
    MacroBank out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = {toBytes(m_rows[i].name->text()), toBytes(m_rows[i].text->text())};
    return out;
}

// Load
void TmacroForm::BitBtn1Click() {
    guarded([this] {
        const auto path = services().openFileName(macroFileDialog("Corvane Macro file|*.cmf|All files|*.*"));
        if (!path) return;
        // Reading comes before any change to the form: if it throws, the label and the rows keep
        // what they had.
        const MacroFile file = MacroFile::read(*path);
        m_fileNameL->setText(*path);
        // The callback's number starts at 1. Setting a name fires its change signal, which updates
        // both captions; setting a text involves no mouse press, so the file label stays.
        file.apply(m_loadOldCB->isChecked(), [this](int number, MacroField field, const std::string& value) {
            const Row& row = m_rows[static_cast<std::size_t>(number - 1)];
            (field == MacroField::Name ? row.name : row.text)->setText(fromBytes(value));
        });
    });
}

// Save
void TmacroForm::Button1Click() {
    guarded([this] {
        const auto path = services().saveFileName(macroFileDialog("Corvane Macro files|*.cmf|All files|*.*"));
        if (!path) return;
        m_fileNameL->setText(*path);
        MacroFile::fromBank(bank()).write(*path);
    });
}

} // namespace corvane
