/*
 * Fills a read-only table with one row for each code from 0 to 127. The constructor builds
 * everything once through setupUi(), which takes the last column's text from codeName(); that
 * method needs no window and can be called alone.
 */
#include "ui/AsciiF.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

namespace corvane {

namespace {
// The position is the code, so the order must stay as it is: index 13 gives "CR".
constexpr std::array<const char*, 32> kControlNames{"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                                    "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                                    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                                    "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
}

TAsciiForm::TAsciiForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setupUi();
}

// The code must not be negative, since everything below 32 is used as an index into the names.
// Code 65 passes all the tests and gives "A".
QString TAsciiForm::codeName(int code) {
    if (code < 32) return QString::fromLatin1(kControlNames[static_cast<size_t>(code)]);
    if (code == 32) return QStringLiteral("SP");
    if (code == 127) return QStringLiteral("DEL");
    return QString(QChar(code));
}

void TAsciiForm::setupUi() {
    setObjectName(QStringLiteral("AsciiForm"));
    setWindowTitle(QStringLiteral("ASCII table"));
    resize(360, 480);
    AsciiGrid = new QTableWidget(128, 5, this);
    AsciiGrid->setObjectName(QStringLiteral("AsciiGrid"));
    AsciiGrid->setAccessibleName(QStringLiteral("ASCII table"));
    AsciiGrid->setHorizontalHeaderLabels({"Dec", "Oct", "Hex", "Bin", "Name"});
    AsciiGrid->verticalHeader()->hide();
    AsciiGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int code = 0; code < 128; ++code) {
        // Padded to fixed widths, so code 10 gives "10", "012", "0A", "00001010" and "LF".
        const std::array<QString, 5> cells{
            QString::number(code), QStringLiteral("%1").arg(code, 3, 8, QLatin1Char('0')),
            QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("%1").arg(code, 8, 2, QLatin1Char('0')), codeName(code)};
        // The row number equals the code, and the table takes ownership of each item.
        for (int column = 0; column < 5; ++column)
            AsciiGrid->setItem(code, column, new QTableWidgetItem(cells[static_cast<size_t>(column)]));
    }
    // Done after the rows are filled, because the widths are measured from the contents.
    AsciiGrid->resizeColumnsToContents();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(AsciiGrid);
}

} // namespace corvane
