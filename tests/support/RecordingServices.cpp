/*
 * Stands in for the user and the desktop. Each dialog call first adds its line to calls, then
 * takes the next answer from its queue, so a test fills the queues beforehand and reads calls
 * afterwards. URLs and commands are recorded but not started; their results are plain fields.
 */
#include "RecordingServices.h"

namespace corvane {

namespace {
// An empty queue answers "No" or "cancelled".
template <typename T> T take(std::deque<T>& queue) {
    // T{} is false for a bool and an empty optional for the other queues.
    if (queue.empty()) return T{};
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}
} // namespace

RecordingServices::RecordingServices() {
    setServices(this);
}

RecordingServices::~RecordingServices() {
    // This clears the installed services rather than restoring earlier ones, so lifetimes of two
    // instances should not overlap.
    setServices(nullptr);
}

QStringList RecordingServices::messages() const {
    QStringList out;
    for (const QString& call : calls)
        if (call.startsWith(QStringLiteral("message: "))) out << call.mid(9);
    // 9 is the length of "message: ", so only the text remains.
    return out;
}

void RecordingServices::message(const QString& text) {
    calls << QStringLiteral("message: ") + text;
}

void RecordingServices::warning(const QString& text) {
    calls << QStringLiteral("warning: ") + text;
}

bool RecordingServices::confirm(const QString& text) {
    calls << QStringLiteral("confirm: ") + text;
    return take(confirmAnswers);
}

std::optional<QString> RecordingServices::inputBox(const QString& caption, const QString& prompt,
                                                   const QString& initial) {
    // Passing all three to one arg call keeps a "%1" inside a caption or prompt from being
    // replaced in turn.
    calls << QStringLiteral("input: %1|%2|%3").arg(caption, prompt, initial);
    return take(inputAnswers);
}

std::optional<QString> RecordingServices::openFileName(const FileDialog& dialog) {
    calls << QStringLiteral("open: %1|%2|%3").arg(dialog.title, dialog.filter, dialog.fileName);
    return take(fileAnswers);
}

std::optional<QString> RecordingServices::saveFileName(const FileDialog& dialog) {
    calls << QStringLiteral("save: %1|%2|%3").arg(dialog.title, dialog.filter, dialog.fileName);
    // Open and save dialogs share one queue, so answers must be queued in the order the dialogs
    // appear.
    return take(fileAnswers);
}

std::optional<QFont> RecordingServices::chooseFont(const QFont& initial) {
    calls << QStringLiteral("font: ") + initial.family();
    return take(fontAnswers);
}

void RecordingServices::beep() {
    calls << QStringLiteral("beep");
}

bool RecordingServices::openUrl(const QString& target) {
    calls << QStringLiteral("url: ") + target;
    return urlResult;
}

bool RecordingServices::startCommand(const QString& commandLine) {
    calls << QStringLiteral("run: ") + commandLine;
    return commandResult;
}

QDateTime RecordingServices::now() {
    // Unlike the other calls, asking for the time leaves no line in calls.
    return fixedNow;
}

} // namespace corvane
