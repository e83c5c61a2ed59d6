/*
 * Answers the program's dialogs and desktop requests from two streams, and is installed as the
 * current services from its constructor to its destructor. Text crosses between Qt strings and
 * stream bytes through toBytes() and fromBytes(). The streams are held by reference and must
 * outlive the object.
 */
#include "ConsoleServices.h"

#include "platform/Latin1.h"
#include "platform/QtServices.h"

#include <QProcess>
#include <istream>
#include <ostream>
#include <string>

namespace corvane {

ConsoleServices::ConsoleServices(std::istream& in, std::ostream& out) : m_in(in), m_out(out) {
    setServices(this);
}

ConsoleServices::~ConsoleServices() {
    setServices(nullptr);
}

void ConsoleServices::message(const QString& text) {
    m_out << toBytes(text) << '\n' << std::flush;
}

void ConsoleServices::warning(const QString& text) {
    message(text);
}

bool ConsoleServices::confirm(const QString&) {
    return false;
}

std::optional<QString> ConsoleServices::inputBox(const QString&, const QString&, const QString&) {
    std::string line;
    // The end of input counts as cancelled, while a blank line is an accepted empty answer.
    if (!std::getline(m_in, line)) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return fromBytes(line);
}

std::optional<QString> ConsoleServices::openFileName(const FileDialog&) {
    return std::nullopt;
}

std::optional<QString> ConsoleServices::saveFileName(const FileDialog&) {
    return std::nullopt;
}

std::optional<QFont> ConsoleServices::chooseFont(const QFont&) {
    return std::nullopt;
}

void ConsoleServices::beep() {}

bool ConsoleServices::openUrl(const QString& target) {
    // The target is passed as one argument without a shell, so spaces need no quoting. True means
    // that xdg-open started, not that it opened the target.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {target});
}

bool ConsoleServices::startCommand(const QString& commandLine) {
    return startCommandLine(commandLine);
}

QDateTime ConsoleServices::now() {
    return QDateTime::currentDateTime();
}

} // namespace corvane
