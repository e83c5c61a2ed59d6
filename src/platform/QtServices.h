#pragma once

#include "platform/Services.h"

namespace corvane {

// Services on Qt's own dialogs and desktop integration.
class QtServices final : public Services {
public:
    void message(const QString& text) override;
    void warning(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                    const QString& initial) override;
    std::optional<QString> openFileName(const FileDialog& dialog) override;
    std::optional<QString> saveFileName(const FileDialog& dialog) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    void beep() override;
    bool openUrl(const QString& target) override;
    bool startCommand(const QString& commandLine) override;
    QDateTime now() override;
};

// Starts a command line (program and blank-separated arguments, quotes respected) detached.
bool startCommandLine(const QString& commandLine);
// "Text|*.a|Other|*.b;*.c" becomes Qt's "Text (*.a);;Other (*.b *.c)"; "All (*.*)|*.*" becomes "All (*)".
QString qtFileFilter(const QString& classicFilter);
// A name without a suffix gets the default extension ("*.log" and ".log" both mean "log").
QString withDefaultExtension(const QString& fileName, const QString& defaultExt);

} // namespace corvane
