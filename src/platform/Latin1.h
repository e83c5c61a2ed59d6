#pragma once

#include <QByteArray>
#include <QString>
#include <string>

namespace corvane {

// The program's texts are bytes; at every boundary with QString one byte is one Latin-1
// character, so all 256 values round-trip.
inline QString fromBytes(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
inline QString fromBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}
inline std::string toBytes(const QString& text) {
    const QByteArray latin = text.toLatin1();
    return std::string(latin.constData(), static_cast<size_t>(latin.size()));
}

} // namespace corvane
