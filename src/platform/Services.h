#pragma once

#include <QDateTime>
#include <QFont>
#include <QString>
#include <optional>

namespace corvane {

// Everything the program asks of the desktop: dialogs, the shell, the beep and the clock.
// Windows never call QMessageBox or QFileDialog themselves; tests install a recording
// implementation and answer from a script.
class Services {
public:
    virtual ~Services() = default;

    struct FileDialog {
        QString title;
        QString filter;      // classic "Text|pattern|Text|pattern" form
        int filterIndex = 1; // 1-based, as the classic dialogs count
        QString defaultExt;  // added when the user types a name without one
        QString fileName;    // preset name
    };

    // A modal message box with an OK button; caption is the application's title.
    virtual void message(const QString& text) = 0;
    // A modal warning box with an OK button.
    virtual void warning(const QString& text) = 0;
    // A modal question with Yes and No; true on Yes.
    virtual bool confirm(const QString& text) = 0;
    // A modal input box; nothing when cancelled.
    virtual std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                            const QString& initial) = 0;
    virtual std::optional<QString> openFileName(const FileDialog& dialog) = 0;
    virtual std::optional<QString> saveFileName(const FileDialog& dialog) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    virtual void beep() = 0;
    // The shell's "open" action on a document, folder or URL.
    virtual bool openUrl(const QString& target) = 0;
    // Starts a command line detached from the program.
    virtual bool startCommand(const QString& commandLine) = 0;
    // Local date and time.
    virtual QDateTime now() = 0;
};

// The program-wide instance; the Qt implementation unless a test installed another.
Services& services();
// Installs an instance (not owned); nullptr restores the Qt implementation.
void setServices(Services* instance);

} // namespace corvane
