/*
 * Converts between the bytes of an INI file and a flat map from "Section/key" to text. Reading
 * cuts the bytes into lines, carries the current section from line to line, and undoes the escapes
 * of key and value separately; a line that yields no value is noted by its number and reading goes
 * on. Writing groups the map by section and applies the escapes, so a change to an escaping
 * function needs its unescaping counterpart changed too.
 */
#include "platform/IniFormat.h"

#include <QMap>
#include <optional>

namespace corvane {

namespace {
const QString kGeneral = QStringLiteral("General");
const QString kEscapedGeneral = QStringLiteral("%General");
const QString kStringPrefix = QStringLiteral("@String(");

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's bytes, which must outlive it.
QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" and "%UXXXX" are characters, "\" stands for "/".
QString unescapedKey(QStringView key) {
    QString result;
    for (qsizetype i = 0; i < key.size();) {
        const QChar c = key[i];
        if (c == QLatin1Char('\\')) {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        const qsizetype first = i + 1 < key.size() && key[i + 1] == QLatin1Char('U') ? i + 2 : i + 1;
        const qsizetype digits = first == i + 2 ? 4 : 2;
        // The length is checked before the digits are cut out. "%20" gives a blank and consumes
        // three characters; a "%" without valid digits stays as it is and consumes one.
        bool ok = c == QLatin1Char('%') && first + digits <= key.size();
        const ushort code = ok ? key.sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += c;
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// The value after "=": nothing when it cannot be read (an unclosed quote, a trailing backslash).
std::optional<QString> unescapedValue(QStringView text) {
    QString result;
    qsizetype kept = 0; // blanks after the last quoted or non-blank character are dropped
    bool quoted = false;
    const auto add = [&](QChar c) {
        result += c;
        kept = result.size();
    };
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i++];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            // Unquoted blanks survive when a quote follows them: a "" keeps the blank after the a.
            kept = result.size();
        } else if (c == QLatin1Char(';') && !quoted) {
            break;
        } else if (c == QLatin1Char('\\')) {
            if (i == text.size()) return std::nullopt;
            const char e = text[i++].toLatin1();
            // Pairs of an escape letter and its character. Only an even position is a letter, so a
            // raw control character found at an odd one does not count.
            static const QByteArray kNamed = "a\ab\bf\fn\nr\rt\tv\v";
            if (const qsizetype at = e ? kNamed.indexOf(e) : -1; at >= 0 && at % 2 == 0) {
                add(QLatin1Char(kNamed[at + 1]));
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                const int base = e == 'x' ? 16 : 8;
                uint code = e == 'x' ? 0 : static_cast<uint>(e - '0');
                int digit = 0;
                // Digits are taken while the code is at most 0xFFF, so that one more still fits 16
                // bits: "\x12345" gives the character 0x1234 and then "5".
                while (i < text.size() && (digit = hexDigit(text[i].toLatin1())) >= 0 && digit < base &&
                       code <= 0xFFF) {
                    code = code * static_cast<uint>(base) + static_cast<uint>(digit);
                    ++i;
                }
                add(QChar(static_cast<char16_t>(code)));
            } else {
                // Other escapes stand for the character itself, as with a backslash or a quote. It
                // is taken from the text because a character outside Latin-1 has become 0 in e.
                add(text[i - 1]);
            }
        } else if (quoted || !isBlank(c.toLatin1())) {
            add(c);
        } else {
            result += c;
        }
    }
    // An unclosed quote rejects the whole value, including what was collected before it.
    if (quoted) return std::nullopt;
    result.truncate(kept);
    // QSettings writes "@@" for a leading "@", and "@String(...)" around text with a NUL in it.
    if (result.startsWith(QLatin1String("@@")))
        result.remove(0, 1);
    else if (result.startsWith(kStringPrefix) && result.endsWith(QLatin1Char(')')))
        result = result.sliced(kStringPrefix.size(), result.size() - kStringPrefix.size() - 1);
    return result;
}

// Where a line's "=" is, or -1; a line with a quote in its key cannot be read either.
qsizetype equalsSign(QByteArrayView line) {
    // The first "=" separates, since escapeKey writes one inside a key as "%3D". An empty key
    // gives -1 too.
    const qsizetype at = line.indexOf('=');
    return at > 0 && !line.first(at).contains('"') ? at : -1;
}

void escapeKey(const QString& key, QByteArray& out) {
    for (const QChar ch : key) {
        const char16_t c = ch.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            // Padding matters because unescapedKey reads a fixed number of digits: a tab must be
            // "%09", not "%9".
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        } else {
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
        }
    }
}

void escapeValue(const QString& value, QByteArray& out) {
    const qsizetype start = out.size();
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false; // "\x1" followed by "a" would read as "\x1a"
    if (value.startsWith(QLatin1Char('@'))) out += '@';
    for (const QChar ch : value) {
        const char16_t c = ch.unicode();
        if (c == ';' || c == ',' || c == '=') needsQuotes = true;
        if (escapeNextIfHexDigit && c < 0x80 && hexDigit(static_cast<char>(c)) >= 0) {
            // The flag stays set, since this escape also ends in a hexadecimal digit: 0x01
            // followed by "ab" is written as "\x1\x61\x62".
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        // Here the control character comes first and its letter second. NUL is not in the table
        // and takes the "\x0" form below.
        static const QByteArray kNamed = "\aa\bb\ff\nn\rr\tt\vv";
        if (const qsizetype at = c < 0x20 ? kNamed.indexOf(static_cast<char>(c)) : -1;
            at >= 0 && at % 2 == 0) {
            out += '\\';
            out += kNamed[at + 1];
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\x" + QByteArray::number(c, 16);
            escapeNextIfHexDigit = true;
        } else {
            out += QString(ch).toUtf8();
        }
    }
    // Unquoted, a ";" would start a comment and edge blanks would be dropped on reading. The need
    // is known only after the whole value is written, so the opening quote is inserted at the
    // remembered start.
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}
} // namespace

IniText parseIni(const QByteArray& bytes) {
    IniText text;
    QString section;
    int number = 0;
    for (qsizetype pos = 0; pos < bytes.size();) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView line = trimmed(QByteArrayView(bytes).sliced(pos, end - pos));
        ++number;
        // CR LF counts as one line end, which keeps the reported line numbers right; a lone CR or
        // LF ends a line as well.
        pos = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
        // Empty and comment lines are counted but not reported as skipped.
        if (line.isEmpty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // Whatever stands between the brackets names the section, so the lines under it
            // keep their place even when its name has a slip in it.
            const qsizetype close = line.indexOf(']');
            section = unescapedKey(QString::fromUtf8(line.sliced(1, (close < 0 ? line.size() : close) - 1)));
            // Keys under [General] get no prefix. A section really named General is written as
            // [%General]; its "%" survives unescapedKey because "Ge" is not hexadecimal.
            if (section.compare(kGeneral, Qt::CaseInsensitive) == 0)
                section.clear();
            else if (section.compare(kEscapedGeneral, Qt::CaseInsensitive) == 0)
                section = kGeneral;
            continue;
        }
        const qsizetype equals = equalsSign(line);
        const auto value =
            equals > 0 ? unescapedValue(QString::fromUtf8(trimmed(line.sliced(equals + 1)))) : std::nullopt;
        if (!value) {
            text.skippedLines << number;
            continue;
        }
        const QString key = unescapedKey(QString::fromUtf8(trimmed(line.first(equals))));
        // Inserting replaces, so of two lines with the same section and key the later one wins.
        text.values.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key, *value);
    }
    return text;
}

QByteArray formatIni(const QSettings::SettingsMap& values) {
    // The map gathers the keys of a section under one header and sorts the empty name first, so
    // keys without a section open the file.
    QMap<QString, QList<std::pair<QString, QString>>> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Only the first slash separates the section: "A/b/c" goes under [A] as "b\c".
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section].append({it.key().mid(slash + 1), it.value().toString()});
    }
    QByteArray out;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!out.isEmpty()) out += '\n';
        out += '[';
        if (it.key().isEmpty())
            out += kGeneral.toLatin1();
        else if (it.key() == kGeneral)
            out += kEscapedGeneral.toLatin1();
        else
            escapeKey(it.key(), out);
        out += "]\n";
        for (const auto& [key, value] : it.value()) {
            escapeKey(key, out);
            out += '=';
            escapeValue(value, out);
            out += '\n';
        }
    }
    return out;
}

} // namespace corvane
