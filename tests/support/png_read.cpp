/*
 * Decodes a palette PNG through libpng into one index byte per pixel plus the palette, and looks
 * pixels up in the result. ReadIndexedPng owns the file and the error text, while ReadRows does
 * the libpng work and leaves by a plain return whatever goes wrong. The two lookups accept
 * coordinates outside the picture.
 */
#include "png_read.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// libpng's own handlers print to standard error; the caller reports instead.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// Far beyond any screen; keeps a broken header from asking for gigabytes.
constexpr uint64_t kLargestPicture = 16u << 20;

// libpng reports errors with longjmp; this function owns nothing with a
// destructor, and the caller's vectors are only resized before setjmp.
bool ReadRows(FILE* file, PngImage& image, char* message, size_t messageSize) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(message, messageSize, "out of memory");
        return false;
    }
    // A libpng error in any later call comes back here. png and info were set before setjmp and
    // stay unchanged until they are destroyed, so their values are still defined after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::snprintf(message, messageSize, "broken PNG data");
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::snprintf(message, messageSize, "not an indexed PNG");
        return false;
    }
    png_set_packing(png);  // 1, 2 and 4-bit indices to one byte each
    // Must follow the packing request and precede the first row, so that libpng delivers rows in
    // the unpacked layout.
    png_read_update_info(png, info);
    png_colorp colors = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colors, &count);
    image.palette.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) image.palette[static_cast<size_t>(i)] = {colors[i].red, colors[i].green, colors[i].blue};
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. A
    // picture of 4096 x 4096 is exactly at the limit and is accepted. The check also makes the
    // casts to int below fit.
    if (uint64_t{width} * height > kLargestPicture) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::snprintf(message, messageSize, "picture too large");
        return false;
    }
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.indices.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        png_read_row(png, image.indices.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width), nullptr);
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool ReadIndexedPng(const std::string& path, PngImage& image, std::string& error) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    PngImage read;
    // A plain array, because ReadRows may be left by longjmp and must not build strings of its
    // own.
    char message[128] = {};
    const bool ok = ReadRows(file, read, message, sizeof message);
    std::fclose(file);
    if (!ok) {
        error = path + ": " + message;
        return false;
    }
    // Only a complete picture reaches the caller; after a failure `image` is as it was.
    image = std::move(read);
    return true;
}

uint8_t IndexAt(const PngImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    // Rows follow each other without padding: in a picture 320 wide, (5, 2) is at 2 * 320 + 5 =
    // 645.
    return image.indices[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}

Rgb888 ColorAt(const PngImage& image, int x, int y) {
    // Checked here as well, since IndexAt gives 0 outside the picture and that would pick palette
    // entry 0 instead of black.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
    const uint8_t index = IndexAt(image, x, y);
    return index < image.palette.size() ? image.palette[index] : Rgb888{};
}
