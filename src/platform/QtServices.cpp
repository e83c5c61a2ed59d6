/*
 * Answers the Services calls with Qt's modal dialogs, desktop functions and detached processes.
 * Both file dialogs go through runFileDialog, which translates the "text|patterns" filter with
 * filterList; qtFileFilter offers the same translation as one string. Dialogs that can be
 * cancelled return nothing in that case, so an empty answer stays distinct from none.
 */
#include "platform/QtServices.h"

#include "platform/AppTitle.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace corvane {

namespace {
// This is null when no window of the program is active; the dialog then opens without a parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}
QString caption() {
    return applicationTitle();
}

// Qt shows the patterns after the text and takes them from there, so a text that names its
// patterns already loses them first. "*.*" becomes "*": here many files have no extension.
QStringList filterList(const QString& classicFilter) {
    // Matches one parenthesized group at the very end, with the blanks around it.
    static const QRegularExpression namedPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList out;
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    // Parts are taken in pairs, so a last text without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << (pattern.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : pattern.trimmed());
        const QString text = QString(parts[i]).remove(namedPatterns);
        // "Logs (*.log)|*.log;*.txt" ends up as "Logs (*.log *.txt)". Passing both arguments in
        // one call keeps a "%2" inside the text from being replaced.
        out << QStringLiteral("%1 (%2)").arg(text, patterns.join(QLatin1Char(' ')));
    }
    return out;
}

std::optional<QString> runFileDialog(const Services::FileDialog& d, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(dialogParent(), d.title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = filterList(d.filter);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1; with a value outside the list, 0 included, no filter is selected
    // here.
    if (d.filterIndex >= 1 && d.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[d.filterIndex - 1]);
    if (!d.fileName.isEmpty()) dialog.selectFile(d.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // A file chosen to open exists as it is named, with or without an extension.
    if (mode == QFileDialog::AcceptOpen) return dialog.selectedFiles().first();
    return withDefaultExtension(dialog.selectedFiles().first(), d.defaultExt);
}
} // namespace

QString qtFileFilter(const QString& classicFilter) {
    return filterList(classicFilter).join(QStringLiteral(";;"));
}

QString withDefaultExtension(const QString& fileName, const QString& defaultExt) {
    QString ext = defaultExt;
    // Strips leading stars and dots in any mix, so "*.*" leaves nothing and the name is returned
    // unchanged below.
    while (ext.startsWith(QLatin1Char('*')) || ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    // Whatever follows the last dot counts as a suffix: "data.1" stays as it is even when the
    // default is "log".
    if (ext.isEmpty() || !QFileInfo(fileName).suffix().isEmpty()) return fileName;
    return fileName + QLatin1Char('.') + ext;
}

void QtServices::message(const QString& text) {
    QMessageBox::information(dialogParent(), caption(), text);
}

void QtServices::warning(const QString& text) {
    QMessageBox::warning(dialogParent(), caption(), text);
}

bool QtServices::confirm(const QString& text) {
    // Only Yes gives true; dismissing the box counts as a no.
    return QMessageBox::question(dialogParent(), caption(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QString> QtServices::inputBox(const QString& caption_, const QString& prompt,
                                            const QString& initial) {
    // ok tells a cancelled dialog from an empty text that was accepted.
    bool ok = false;
    QString text = QInputDialog::getText(dialogParent(), caption_, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QString> QtServices::openFileName(const FileDialog& dialog) {
    return runFileDialog(dialog, QFileDialog::AcceptOpen);
}

std::optional<QString> QtServices::saveFileName(const FileDialog& dialog) {
    return runFileDialog(dialog, QFileDialog::AcceptSave);
}

std::optional<QFont> QtServices::chooseFont(const QFont& initial) {
    bool ok = false;
    QFont font = QFontDialog::getFont(&ok, initial, dialogParent());
    if (!ok) return std::nullopt;
    return font;
}

void QtServices::beep() {
    QApplication::beep();
}

bool QtServices::openUrl(const QString& target) {
    QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
    return QDesktopServices::openUrl(url);
}

bool startCommandLine(const QString& commandLine) {
    QStringList args = QProcess::splitCommand(commandLine);
    // Empty or blank text splits into no arguments, and takeFirst needs at least one.
    if (args.isEmpty()) return false;
    const QString program = args.takeFirst();
    // No shell is involved, so pipes and wildcards reach the program as plain arguments. True
    // means that the program was started, not that it succeeded.
    return QProcess::startDetached(program, args);
}

bool QtServices::startCommand(const QString& commandLine) {
    return startCommandLine(commandLine);
}

QDateTime QtServices::now() {
    return QDateTime::currentDateTime();
}

} // namespace corvane
