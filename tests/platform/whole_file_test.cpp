/*
 * Checks that writeWholeFile replaces a file's content entirely, and that a failure throws a
 * CorvaneError giving the path and the system's reason, with the old content kept when the disk is
 * full.
 */
#include "FullDisk.h"
#include "platform/Guard.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane {

namespace {
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, so only a comparison with non-empty content
    // proves it exists.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string failureOf(const QString& path, const QByteArray& bytes) {
    try {
        writeWholeFile(path, bytes);
    } catch (const CorvaneError& e) {
        return e.what();
    }
    return {};
}
} // namespace

TEST(WholeFile, ReplacesTheFileOrNamesTheReasonItCouldNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath("file.dat");
    writeWholeFile(path, "first, longer content\r\n");
    // The second content is shorter than the first, so bytes left over from the first write would
    // show in the comparison.
    writeWholeFile(path, "second\r\n");
    EXPECT_EQ(fileBytes(path), "second\r\n");
    const QString missing = dir.filePath("missing/file.dat");
    EXPECT_EQ(failureOf(missing, "x"),
              "Cannot create file \"" + missing.toStdString() + "\". No such file or directory");
}

// On a full disk the old content stays whole and the message says why.
TEST(WholeFile, AFullDiskKeepsTheOldFile) {
    FullDisk disk;
    if (!disk.available()) GTEST_SKIP() << "cannot mount a small tmpfs here";
    const QString path = disk.path() + "/file.dat";
    const QByteArray old(3000, 'o');
    writeWholeFile(path, old);
    disk.fill();
    EXPECT_EQ(failureOf(path, QByteArray(20000, 'n')),
              "Cannot write file \"" + path.toStdString() + "\". No space left on device");
    EXPECT_EQ(fileBytes(path), old);
}

} // namespace corvane
