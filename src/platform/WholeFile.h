#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// Writes `bytes` as the whole content of the file `path`: into a temporary file beside it that
// then replaces it, so that a failure (a full disk) leaves an old file as it was. Where the folder
// takes no new file but the file itself may be written, it is written in place. A failure throws
// CorvaneError "Cannot create file "PATH". REASON" or "Cannot write file "PATH". REASON", with the
// system's reason ("No space left on device").
void writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace corvane
