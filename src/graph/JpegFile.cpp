#include "graph/JpegFile.h"

#include "platform/Guard.h"
#include "platform/WholeFile.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace corvane {

namespace {
// libjpeg reports a failure by calling error_exit, which must not return; we jump back to
// the encoder with the message instead of letting the library end the program.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Encodes RGB rows into a buffer from malloc that the caller frees. Only C objects live
// here, so the jump back from onError skips no destructor. False with errors.message set.
bool encode(const QImage& rgb, int quality, ErrorManager& errors, unsigned char** buffer,
            unsigned long* size) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
} // namespace

void writeJpeg(const QImage& image, const QString& fileName, int quality) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    ErrorManager errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = encode(rgb, quality, errors, &buffer, &size);
    const QByteArray bytes =
        encoded ? QByteArray(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size))
                : QByteArray();
    std::free(buffer);
    if (!encoded) throw CorvaneError(std::string("JPEG error: ") + errors.message);

    writeWholeFile(fileName, bytes);
}

} // namespace corvane
