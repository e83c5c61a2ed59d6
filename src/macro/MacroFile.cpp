/*
 * Converts a macro bank to lines and a file to lines and back. Saving goes from fromBank to write,
 * loading from read to apply, which hands each value to the caller's setter. The layout is not
 * detected from the header: the caller of apply says which one it is. A file that is too short
 * shows up in apply, not in read.
 */
#include "macro/MacroFile.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"
#include "platform/WholeFile.h"

#include <QFile>

namespace corvane {

namespace {
constexpr int kOldLayoutMacros = 12;

std::string fileError(const char* what, const QString& path, const QFile& file) {
    return std::string(what) + " \"" + toBytes(path) + "\". " + toBytes(file.errorString());
}

std::vector<std::string> splitLines(const QByteArray& data) {
    std::vector<std::string> lines;
    const qsizetype size = data.size();
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;
        lines.emplace_back(data.constData() + pos, static_cast<std::size_t>(end - pos));
        // CR LF counts as one break. A break at the very end adds no empty line, but two in a row
        // give an empty line between them.
        if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n') ++end;
        pos = end + 1;
    }
    return lines;
}
} // namespace

// Names and texts must hold no CR or LF, since a reader would split them and shift the lines that
// follow.
MacroFile MacroFile::fromBank(const MacroBank& bank) {
    std::vector<std::string> lines{kHeader};
    for (const MacroEntry& entry : bank) {
        lines.push_back(entry.name);
        lines.push_back(entry.text);
    }
    return MacroFile(std::move(lines));
}

MacroFile MacroFile::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw CorvaneError(fileError("Cannot open file", path, file));
    const QByteArray data = file.readAll();
    // readAll returns no error of its own, and an empty result may simply be an empty file.
    if (file.error() != QFileDevice::NoError) throw CorvaneError(fileError("Cannot read file", path, file));
    return MacroFile(splitLines(data));
}

void MacroFile::write(const QString& path) const {
    QByteArray data;
    for (const std::string& text : m_lines) {
        data.append(text.data(), static_cast<qsizetype>(text.size()));
        data.append("\r\n");
    }
    writeWholeFile(path, data);
}

const std::string& MacroFile::line(std::size_t index) const {
    if (index >= m_lines.size())
        throw CorvaneError("List index out of bounds (" + std::to_string(index) + ")");
    return m_lines[index];
}

void MacroFile::apply(bool oldFormat, const Setter& set) const {
    if (oldFormat) {
        for (int n = 1; n <= kOldLayoutMacros; ++n)
            set(n, MacroField::Text, line(static_cast<std::size_t>(n)));
        for (int n = 1; n <= kOldLayoutMacros; ++n)
            set(n, MacroField::Name, line(static_cast<std::size_t>(kOldLayoutMacros + 1 + n)));
        return;
    }
    for (int n = 1; n <= kMacroBankSize; ++n) {
        set(n, MacroField::Name, line(static_cast<std::size_t>(2 * n - 1)));
        set(n, MacroField::Text, line(static_cast<std::size_t>(2 * n)));
    }
}

} // namespace corvane
