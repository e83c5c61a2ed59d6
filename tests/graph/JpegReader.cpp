/*
 * Reads a JPEG file into memory, finds its frame marker by walking the segments, and has libjpeg
 * decode the same bytes to RGB. A libjpeg error jumps back into decode and becomes a false result.
 * Check ok first, because the marker and the header fields may be filled in even when decoding
 * fails.
 */
#include "JpegReader.h"

#include <QFile>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace corvane {

namespace {
// base comes first so that the err pointer from libjpeg can be cast back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// error_exit must not return to libjpeg, and the default handler ends the process.
void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// The first start-of-frame marker among the segments before the scan.
int frameMarker(const QByteArray& bytes) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes.at(i)); };
    qsizetype i = 2;
    // Four bytes must be left: the marker and the segment length.
    while (i + 4 <= bytes.size() && at(i) == 0xFF) {
        const int marker = at(i + 1);
        // C4, C8 and CC lie in the range but start no frame.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker;
        if (marker == 0xDA) return 0;
        // The length counts its own two bytes but not the marker: FF E0 00 10 at 2 leads to 2 + 2
        // + 16 = 20.
        i += 2 + (at(i + 2) << 8 | at(i + 3));
    }
    return 0;
}

bool decode(const QByteArray& bytes, JpegPicture& out) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    out.width = static_cast<int>(info.image_width);
    out.height = static_cast<int>(info.image_height);
    out.components = info.num_components;
    out.colorSpace = info.jpeg_color_space;
    // Reading the header sets a default here, so this has to come after it and before the start of
    // decompression.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out.pixels = QImage(out.width, out.height, QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

JpegPicture readJpeg(const QString& fileName) {
    JpegPicture picture;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return picture;
    const QByteArray bytes = file.readAll();
    picture.frameMarker = frameMarker(bytes);
    picture.ok = decode(bytes, picture);
    return picture;
}

} // namespace corvane
