#include "platform/WholeFile.h"

#include "platform/Guard.h"
#include "platform/Latin1.h"

#include <QSaveFile>

namespace corvane {

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    const auto failure = [&](const char* what) {
        return CorvaneError(
            toBytes(QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), path, file.errorString())));
    };
    if (!file.open(QIODevice::WriteOnly)) throw failure("Cannot create file");
    // Flushed before commit, so that the write's own reason is the one reported.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw failure("Cannot write file");
}

} // namespace corvane
