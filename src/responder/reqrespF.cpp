/*
 * Answers received lines from a grid whose first row holds fixed titles. The grid's items are the
 * working copy of the table: loadTable() and setTable() write into them, while lineReceived() and
 * table() read them back, so an edit counts from the next comparison on. setupUi() has to run
 * before all of these, because it creates the items that cell() and setCell() reach for. Closing
 * the window saves the table.
 */
#include "responder/reqrespF.h"
#include "widgets/Named.h"

#include "platform/Latin1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace corvane {

namespace {
constexpr int kColumnWidth = 205;
constexpr int kRowHeight = 16;

} // namespace

TreqrespForm::TreqrespForm(SendMacroHook sendMacro, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_sendMacro(std::move(sendMacro)) {
    setupUi();
    loadTable();
}

void TreqrespForm::setupUi() {
    setObjectName(QStringLiteral("reqrespForm"));
    setWindowTitle(QStringLiteral("Request/Response (experimental)"));

    m_enableCB = named(new QCheckBox(QStringLiteral("Enable"), this), QStringLiteral("reqrespEnableCB"));

    m_grid = named(new QTableWidget(ReqRespFile::RowCount, ReqRespFile::ColCount, this),
                   QStringLiteral("ReqSGrid"), QStringLiteral("Requests and responses"));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    for (int row = 0; row < ReqRespFile::RowCount; ++row)
        for (int col = 0; col < ReqRespFile::ColCount; ++col) {
            // The grid takes ownership in setItem(). Without an item, item() would return null to
            // cell() and setCell(), so even an empty cell gets one.
            auto* item = new QTableWidgetItem;
            if (row == 0) { // the fixed title row
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
                item->setForeground(palette().buttonText());
            }
            m_grid->setItem(row, col, item);
        }
    // Leaves room for exactly the cells and the frame on both sides, 2 * 205 = 410 by 9 * 16 = 144
    // pixels without the frame, so no scroll bars are needed.
    m_grid->setFixedWidth(ReqRespFile::ColCount * kColumnWidth + 2 * m_grid->frameWidth());
    m_grid->setFixedHeight(ReqRespFile::RowCount * kRowHeight + 2 * m_grid->frameWidth());
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    const QString text = QStringLiteral("Corvane will wait for string and will respond. \r\nAs a response "
                                        "you could also use macro commands.");
    m_text = named(new QLabel(text, this), QStringLiteral("Label1"));

    m_loadBtn = named(new QPushButton(QStringLiteral("Load"), this), QStringLiteral("LoadBtn"));
    m_saveBtn = named(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("SaveBtn"));
    m_loadBtn->hide();
    m_saveBtn->hide();

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_enableCB);
    buttons->addStretch();
    buttons->addWidget(m_loadBtn);
    buttons->addWidget(m_saveBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid);
    layout->addWidget(m_text);
    // Ties the window to the layout's size hint, so the user cannot resize it around the fixed
    // grid.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_saveBtn, &QPushButton::clicked, this, &TreqrespForm::SaveBtnClick);
}

void TreqrespForm::loadTable() {
    // Declared outside the try block so that the cells read before an exception survive it; cells
    // not reached stay empty strings.
    ReqRespFile::Table loaded;
    try {
        ReqRespFile::load(fileName(), loaded);
    } catch (const std::exception&) {
        // A missing, short or overlong file is normal here: whatever was read is kept.
    }
    setTable(loaded);
    // Comes last because row 0 of the file has just been copied over the titles.
    setTitles();
}

void TreqrespForm::setTitles() {
    setCell(0, 0, "REQUEST");
    setCell(0, 1, "RESPONSE");
}

bool TreqrespForm::reqrespEnabled() const {
    return m_enableCB->isChecked();
}

// Row 0 is left out, so a received REQUEST does not send RESPONSE. The whole line must match, and
// two rows with the same request both answer. `line` is compared again after each answer and must
// stay unchanged until this returns.
void TreqrespForm::lineReceived(const std::string& line) {
    if (!reqrespEnabled()) return;
    // Cells are read one row at a time: an answer may wait with events running, and the
    // table as it stands then is the one that counts.
    for (int row = 1; row < ReqRespFile::RowCount; ++row)
        if (cell(row, 0) == line) m_sendMacro(cell(row, 1));
}

ReqRespFile::Table TreqrespForm::table() const {
    ReqRespFile::Table out;
    for (int row = 0; row < ReqRespFile::RowCount; ++row)
        for (int col = 0; col < ReqRespFile::ColCount; ++col)
            out[row][col] = cell(row, col);
    return out;
}

void TreqrespForm::setTable(const ReqRespFile::Table& table) {
    for (int row = 0; row < ReqRespFile::RowCount; ++row)
        for (int col = 0; col < ReqRespFile::ColCount; ++col)
            setCell(row, col, table[row][col]);
}

std::string TreqrespForm::cell(int row, int col) const {
    return toBytes(m_grid->item(row, col)->text());
}

void TreqrespForm::setCell(int row, int col, const std::string& text) {
    m_grid->item(row, col)->setText(fromBytes(text));
}

void TreqrespForm::SaveBtnClick() {
    // The grid is read at the moment of saving, inside the guarded call; its titles go into the
    // file as row 0.
    guarded([this] { ReqRespFile::save(fileName(), table()); });
}

void TreqrespForm::closeEvent(QCloseEvent* event) {
    SaveBtnClick();
    QWidget::closeEvent(event);
}

} // namespace corvane
