/*
 * Reads and writes the table as lines of text. load() pulls lines through TextReader, which looks
 * one byte ahead to tell the end of the data from a read error, and save() joins all lines in
 * memory before handing them over in one piece.
 */
#include "responder/ReqRespFile.h"

#include "platform/Latin1.h"
#include "platform/WholeFile.h"

#include <QFile>

namespace corvane {

namespace {
constexpr char kSignature[] = "CVN";
constexpr char kVersion[] = "1.0";
constexpr char kEndOfFile = 0x1A;

// The three-argument arg() fills all places in one pass, so a path that contains %1 is left as it
// is.
CorvaneError fileError(const char* action, const QString& path, const QFileDevice& file) {
    return CorvaneError(toBytes(
        QStringLiteral("Cannot %1 file \"%2\": %3").arg(QLatin1String(action), path, file.errorString())));
}

// Reads lines the way a classic text file does.
class TextReader {
public:
    TextReader(QFile& file, const QString& path) : m_file(file), m_path(path) {}

    bool eof() {
        char c = 0;
        if (m_file.peek(&c, 1) == 1) return c == kEndOfFile;
        checkRead();
        return true;
    }

    std::string readLine() {
        std::string line;
        char c = 0;
        while (!eof() && m_file.getChar(&c) && c != '\r')
            line += c;
        if (c == '\r' && m_file.peek(&c, 1) == 1 && c == '\n') m_file.getChar(&c);
        return line;
    }

private:
    void checkRead() {
        if (m_file.error() != QFileDevice::NoError) throw fileError("read", m_path, m_file);
    }

    QFile& m_file;
    const QString& m_path;
};
} // namespace

void ReqRespFile::load(const QString& path, Table& table) {
    QFile file(path);
    // Opened without the Text flag, which would turn CR LF into LF and leave readLine() no CR to
    // stop at.
    if (!file.open(QIODevice::ReadOnly)) throw fileError("open", path, file);
    TextReader reader(file, path);
    if (reader.eof()) throw EInvalidFile();
    reader.readLine(); // signature, not checked
    if (reader.eof()) throw EInvalidFile();
    reader.readLine(); // version, not checked
    // A file with five cell lines fills rows 0 and 1 and the first cell of row 2; the other cells
    // keep what the caller had in them.
    for (auto& row : table)
        for (std::string& cell : row)
            if (!reader.eof()) cell = reader.readLine();
    if (!reader.eof()) throw ETooSmallGrid();
}

void ReqRespFile::save(const QString& path, const Table& table) {
    std::string text = std::string(kSignature) + "\r\n" + kVersion + "\r\n";
    for (const auto& row : table)
        for (const std::string& cell : row)
            text += cell + "\r\n";
    writeWholeFile(path, QByteArray::fromStdString(text));
}

} // namespace corvane
