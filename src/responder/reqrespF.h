#pragma once

#include "responder/ReqRespFile.h"

#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace corvane {

// The request/response window: a table of expected received lines and the macro strings
// sent in answer. The table is read from "req_resp.dat" in the working directory when the
// window is created and written back when it closes.
class TreqrespForm : public QWidget {
    Q_OBJECT
public:
    // Sends a macro string through the macro language.
    using SendMacroHook = std::function<void(const std::string& macro)>;

    explicit TreqrespForm(SendMacroHook sendMacro, QWidget* parent = nullptr);

    static QString fileName() { return QStringLiteral("req_resp.dat"); }

    // The state of "Enable"; it starts off after every start.
    bool reqrespEnabled() const;
    // A line completed by CR in text mode: while enabled, every row whose request equals it
    // sends its response, in row order, each before the next row is compared.
    void lineReceived(const std::string& line);

    ReqRespFile::Table table() const;
    void setTable(const ReqRespFile::Table& table);

public slots:
    void SaveBtnClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    void loadTable();
    std::string cell(int row, int col) const;
    void setCell(int row, int col, const std::string& text);
    void setTitles();

    SendMacroHook m_sendMacro;
    QCheckBox* m_enableCB = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_loadBtn = nullptr;
    QPushButton* m_saveBtn = nullptr;
};

} // namespace corvane
