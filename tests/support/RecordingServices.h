#pragma once

#include "platform/Services.h"

#include <QStringList>
#include <deque>

namespace corvane {

// Services for tests: every call is recorded as one line ("message: text", "beep", ...),
// and dialogs are answered from queues the test fills. An empty queue means "cancelled"
// (or "No"). Installs itself for its lifetime.
class RecordingServices final : public Services {
public:
    RecordingServices();
    ~RecordingServices() override;

    QStringList calls;
    std::deque<bool> confirmAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    QDateTime fixedNow = QDateTime(QDate(2013, 1, 16), QTime(14, 5, 9, 42));
    bool urlResult = true;
    bool commandResult = true;

    // The texts of the message boxes shown so far.
    QStringList messages() const;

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

} // namespace corvane
