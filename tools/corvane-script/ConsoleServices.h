#pragma once

#include "platform/Services.h"

#include <iosfwd>

namespace corvane {

// Services for a program without windows: a message is a line on standard output, an input
// box reads a line of standard input, and a file or font dialog answers "cancelled".
class ConsoleServices final : public Services {
public:
    ConsoleServices(std::istream& in, std::ostream& out);
    ~ConsoleServices() override;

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

private:
    std::istream& m_in;
    std::ostream& m_out;
};

} // namespace corvane
