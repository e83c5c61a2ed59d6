#pragma once

#include "macro/MacroFile.h"

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace corvane {

// "Macro Settings": the bank of 24 macros with their names, send buttons and auto-repeat
// timers, and the macro files.
class TmacroForm : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        // The main window's SendMacro.
        std::function<void(const std::string& macro)> sendMacro;
        // The main window's button macroBN for N = 1 to 24 (nullptr while there is none).
        std::function<QAbstractButton*(int number)> mainButton;
    };

    explicit TmacroForm(Hooks hooks, QWidget* parent = nullptr);

    // Presses bMacroN (1 to 24), as the main window's buttons, hot keys and %M do.
    void pressMacroButton(int number);

public slots:
    void parseMacroBtnClick();
    void macro1timerTimer();
    void autoM1CBClick();
    void autoM1valueChange();
    void macro1NEChange();
    void macro1EChange();
    void BitBtn1Click();
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLineEdit* text = nullptr;
        QLineEdit* name = nullptr;
        QPushButton* button = nullptr;
        QSpinBox* interval = nullptr;
        QCheckBox* autoRepeat = nullptr;
        QTimer* timer = nullptr;
    };

    void setupUi();
    void addRow(QGridLayout* grid, int number);
    void connectAll();
    // The row (0-based) of a control, or -1.
    int rowOf(const QObject* control) const;
    QAbstractButton* mainButton(int row) const;
    // Sends the text of the row that `control` belongs to.
    void sendMacroOfRow(const QObject* control);
    MacroBank bank() const;

    Hooks m_hooks;
    std::array<Row, kMacroBankSize> m_rows;
    QPushButton* m_loadBtn = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QCheckBox* m_loadOldCB = nullptr;
    QLabel* m_fileNameL = nullptr;
};

} // namespace corvane
