/*
 * Runs writeJpeg on generated pictures in a temporary folder and checks the outcome from outside,
 * by decoding the file again with readJpeg or by looking at the exception. Each test makes its own
 * QTemporaryDir, so no state passes between them. Because JPEG is lossy, colours are compared
 * within a tolerance, while sizes and header fields must match exactly.
 */
#include "JpegReader.h"
#include "graph/JpegFile.h"
#include "platform/Guard.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace corvane {

namespace {
// Close enough after a lossy round trip at quality 100.
void expectNear(QRgb actual, QRgb expected, const char* where) {
    EXPECT_LE(std::abs(qRed(actual) - qRed(expected)), 4) << where;
    EXPECT_LE(std::abs(qGreen(actual) - qGreen(expected)), 4) << where;
    EXPECT_LE(std::abs(qBlue(actual) - qBlue(expected)), 4) << where;
}
} // namespace

TEST(JpegFile, WritesABaselineColourPictureThatReadsBack) {
    QTemporaryDir dir;
    QImage image(500, 277, QImage::Format_RGB32);
    image.fill(0xFFFFFFFF);
    // Four squares of 32 by 32 pixels start at x 32, 96, 160 and 224. Their edges lie on multiples
    // of 16, so no coding block mixes two colours, even with halved chroma resolution.
    for (int y = 32; y < 64; ++y)
        for (int x = 32; x < 64; ++x) {
            image.setPixel(x, y, 0xFFFF0000);
            image.setPixel(x + 64, y, 0xFF008000);
            image.setPixel(x + 128, y, 0xFF0000FF);
            image.setPixel(x + 192, y, 0xFFF0F0F0);
        }
    const QString path = dir.filePath("picture.jpg");
    writeJpeg(image, path);

    const JpegPicture picture = readJpeg(path);
    ASSERT_TRUE(picture.ok);
    EXPECT_EQ(picture.width, 500);
    EXPECT_EQ(picture.height, 277);
    EXPECT_EQ(picture.components, 3);
    EXPECT_EQ(picture.colorSpace, JCS_YCbCr);
    // 0xC0 is the SOF0 marker of baseline JPEG; a progressive file would have 0xC2 here.
    EXPECT_EQ(picture.frameMarker, 0xC0);
    // Each sample sits in the middle of its square: x 48 lies 16 pixels inside 32..63.
    expectNear(picture.pixels.pixel(48, 48), 0xFFFF0000, "red");
    expectNear(picture.pixels.pixel(112, 48), 0xFF008000, "green");
    expectNear(picture.pixels.pixel(176, 48), 0xFF0000FF, "blue");
    expectNear(picture.pixels.pixel(240, 48), 0xFFF0F0F0, "grey");
    expectNear(picture.pixels.pixel(400, 200), 0xFFFFFFFF, "white");
}

TEST(JpegFile, OverwritesAnExistingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.jpg");
    QImage big(500, 277, QImage::Format_RGB32);
    big.fill(0xFF123456);
    writeJpeg(big, path);
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(0xFFFFFFFF);
    writeJpeg(small, path);
    const JpegPicture picture = readJpeg(path);
    ASSERT_TRUE(picture.ok);
    // The size tells the two pictures apart: 8 by 8 can only come from the second write.
    EXPECT_EQ(picture.width, 8);
    EXPECT_EQ(picture.height, 8);
}

TEST(JpegFile, AFileThatCannotBeCreatedThrowsWithTheFileError) {
    QTemporaryDir dir;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(0xFFFFFFFF);
    // The folder "missing" is never created, so opening the file fails whatever rights the user
    // has.
    const QString path = dir.filePath("missing/picture.jpg");
    try {
        writeJpeg(image, path);
        FAIL() << "no error";
    } catch (const CorvaneError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot create file \"" + path.toStdString() + "\". No such file or directory");
    }
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace corvane
