#pragma once

#include <QImage>
#include <QString>

namespace corvane {

// Writes the image to a file as a baseline colour JPEG of the given quality (1 to 100),
// creating or overwriting it. Throws CorvaneError with the file error's text.
void writeJpeg(const QImage& image, const QString& fileName, int quality = 100);

} // namespace corvane
