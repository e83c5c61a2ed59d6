#pragma once

#include <QWidget>

class QTableWidget;

namespace corvane {

// The ASCII code table: decimal, octal, hexadecimal, binary and name of the codes 0 to 127.
class TAsciiForm : public QWidget {
    Q_OBJECT
public:
    explicit TAsciiForm(QWidget* parent = nullptr);

    // The name of code 0 to 127 as the table shows it: control names, "SP", "DEL" or the character.
    static QString codeName(int code);

private:
    void setupUi();
    QTableWidget* AsciiGrid = nullptr;
};

} // namespace corvane
