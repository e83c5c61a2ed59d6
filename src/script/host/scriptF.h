#pragma once

#include "platform/Wait.h"
#include "script/engine/ifspas.h"
#include "script/host/PortRoutines.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class ScriptMainWindow;

// The script window: edit, load, save and run one script at a time. It owns the engine and
// runs the script inside the Run click, letting window events run before every statement.
class TscriptForm : public QWidget {
    Q_OBJECT
public:
    enum class RunState : uint8_t { Idle = 0, Running = 1 };

    explicit TscriptForm(ScriptMainWindow& mainWindow, QWidget* parent = nullptr);
    ~TscriptForm() override;

    RunState runState() const { return m_runState; }
    bool modified() const { return m_modified; }
    const QString& fileName() const { return m_fileName; }
    // Puts a script file into the editor; throws CorvaneError when it cannot be read.
    void loadFile(const QString& fileName);
    script::TIfPasScript& engine() { return m_engine; }

    // The lines of a new script, stamped with the given date and time text.
    static QStringList newScriptTemplate(const QString& created);
    static QStringList exampleScript();

public slots:
    void FormCreate();
    void runBtnClick();
    void stopBtnClick();
    void openBtnClick();
    void saveBtnClick();
    void newBtnClick();
    void closeBtnClick();
    void scriptMemoKeyPress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class RunScope;

    void setupUi();
    void showIdleButtons();
    void runPrepared(const std::string& text);
    void reportError(const std::string& text);
    uint16_t registerUnit(script::TIfPasScript& engine, const std::string& unit);
    uint16_t statementHandler();
    void writeDebugLine(const std::string& line);

    ScriptMainWindow& m_main;
    script::TIfPasScript m_engine;
    PortRoutines m_routines;
    EventPump m_events; // serves the window's events while a script runs
    RunState m_runState = RunState::Idle;
    // A run is on the call stack (possibly stopped and still returning to its Run click).
    bool m_engineInUse = false;
    // Run was pressed while a stopped run was still returning; it starts once that run is gone.
    bool m_runPending = false;
    bool m_modified = false;
    QString m_fileName;

    QPushButton* runBtn = nullptr;
    QPushButton* stopBtn = nullptr;
    QPushButton* openBtn = nullptr;
    QPushButton* saveBtn = nullptr;
    QPushButton* newBtn = nullptr;
    QPushButton* closeBtn = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* scriptMemo = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    std::array<QLabel*, 2> m_panels{};
};

} // namespace corvane
