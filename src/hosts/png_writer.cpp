#include "hosts/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <vector>

#include "machine/file_replace.h"

namespace {

// libpng's own handlers print to standard error; the caller reports instead.
[[noreturn]] void QuietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void QuietWarning(png_structp, png_const_charp) {}

// Entries the palette needs: the frame's colour count, or more should a
// pixel hold a larger index (a PNG with an index beyond its palette is
// broken).
int PaletteSize(const Frame& frame) {
    int size = std::clamp(frame.colorCount, 1, 256);
    for (uint8_t v : frame.pixels) size = std::max(size, v + 1);
    return size;
}

// The shape of one pixel as pixels per unit across and down (their ratio is
// what a viewer uses; the unit is left unknown): the smallest whole numbers
// that give the pixel's width over height.
void PixelsPerUnit(double pixelAspect, png_uint_32& across, png_uint_32& down) {
    if (!(pixelAspect > 0.001 && pixelAspect < 1000)) pixelAspect = 1;
    for (png_uint_32 q = 1; q <= 10000; ++q) {
        const double p = std::round(pixelAspect * q);
        if (p >= 1 && std::fabs(p / q - pixelAspect) < 1e-6 * pixelAspect) {
            across = q;
            down = static_cast<png_uint_32>(p);
            return;
        }
    }
    across = 100000;
    down = static_cast<png_uint_32>(std::max(1.0, std::round(pixelAspect * across)));
}

// Everything libpng may jump out of lives in this function, which owns no
// object with a destructor: a longjmp past one would skip it.
bool WriteRows(FILE* file, const Frame& frame, const png_color* palette, int paletteSize,
               char* message, size_t messageSize) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
    if (!png) {
        std::snprintf(message, messageSize, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        std::snprintf(message, messageSize, "cannot write the PNG data");
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, paletteSize);
    png_uint_32 across = 1, down = 1;
    PixelsPerUnit(frame.pixelAspect, across, down);
    png_set_pHYs(png, info, across, down, PNG_RESOLUTION_UNKNOWN);
    png_write_info(png, info);
    for (int y = 0; y < frame.height; ++y) {
        png_write_row(png, frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteIndexedPng(FILE* file, const Frame& frame, std::string& error) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height)) {
        error = "the frame is empty";
        return false;
    }
    const int paletteSize = PaletteSize(frame);
    std::vector<png_color> palette(static_cast<size_t>(paletteSize));
    for (int i = 0; i < paletteSize; ++i) {
        const Rgb888 c = frame.colors[static_cast<size_t>(i)];
        palette[static_cast<size_t>(i)] = png_color{c.r, c.g, c.b};
    }
    char message[128] = {};
    if (!WriteRows(file, frame, palette.data(), paletteSize, message, sizeof message)) {
        error = message;
        return false;
    }
    if (std::fflush(file) != 0 || std::ferror(file)) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Snapshots replace their file through a temporary one: a link is
// replaced, not written through, and no half-written picture is left.
bool WriteIndexedPng(const std::string& path, const Frame& frame, std::string& error) {
    std::string pngError;
    std::string why;
    bool ok = ReplaceFileWith(path, [&](FILE* file) { return WriteIndexedPng(file, frame, pngError); }, why);
    if (!ok) error = "cannot write " + path + ": " + (pngError.empty() ? why : pngError);
    return ok;
}
