#pragma once

#include <QImage>
#include <QString>

namespace corvane {

// A JPEG file as libjpeg reads it back, with the frame marker that tells its kind
// (0xC0 baseline, 0xC1 extended, 0xC2 progressive, ...).
struct JpegPicture {
    bool ok = false;
    int width = 0;
    int height = 0;
    int components = 0;
    int colorSpace = 0; // J_COLOR_SPACE of the file
    int frameMarker = 0;
    QImage pixels; // decoded as RGB
};

JpegPicture readJpeg(const QString& fileName);

} // namespace corvane
