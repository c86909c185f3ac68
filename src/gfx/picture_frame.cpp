/*
 * Reads a picture file into memory, buffers the part of the picture that falls on the drawing
 * page, and draws it in one go. A decoder constructs a PictureFrame, hands over rows with TakeRow
 * and calls Show last. Neither the page nor the palette changes before Show, so a decoder can give
 * up midway without leaving traces.
 */
#include "gfx/picture_frame.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "gfx/canvas.h"
#include "gfx/palette.h"
#include "gfx/picture.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"

namespace gfx {

namespace {

// 0..255 to the nearest of the four levels 0, 1/3, 2/3 and full.
int EgaLevel(uint8_t v) { return (v * 3 + 127) / 255; }

uint8_t SixBits(uint8_t v) { return static_cast<uint8_t>(v >> 2); }

}  // namespace

int ReadPictureFile(const std::string& name, std::vector<uint8_t>& bytes) {
    int64_t size = 0;
    int fd = OpenRegularFile(FindDosFile(name), size);
    if (fd < 0) return kPictureCannotOpen;
    bool ok = size >= 0 && size <= kPictureFileLimit;
    // The size is tested before the buffer grows, so an oversized file costs no memory. A read
    // that comes up short counts as a bad file, and the descriptor is closed either way.
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = ReadUpTo(fd, bytes.data(), bytes.size()) == bytes.size();
    }
    close(fd);
    return ok ? kPictureShown : kPictureBadFile;
}

uint8_t EgaRegisterValue(Rgb888 c) {
    // A register holds a 2/3 bit per primary in bits 2..0 (RGB) and a 1/3
    // bit in bits 5..3 (rgb).
    int r = EgaLevel(c.r), g = EgaLevel(c.g), b = EgaLevel(c.b);
    // For (170, 85, 0) the levels are 2, 1 and 0: red sets bit 2 (4) and green sets bit 4 (16),
    // giving 20.
    return static_cast<uint8_t>((r & 2) << 1 | (g & 2) | (b & 2) >> 1 | (r & 1) << 5 | (g & 1) << 4 | (b & 1) << 3);
}

void LoadPictureColors(const PictureColors& colors) {
    const ModeInfo& mode = *Pc().adapter.info;
    int count = std::min(colors.count, mode.colors);
    switch (mode.model) {
        case ColorModel::Ega16:
            for (int i = 0; i < count; ++i) GfxPalette(i, EgaRegisterValue(colors.rgb[static_cast<size_t>(i)]));
            break;
        case ColorModel::Vga16:
            for (int i = 0; i < count; ++i) {
                const Rgb888& c = colors.rgb[static_cast<size_t>(i)];
                GfxSetRgb(i, SixBits(c.r), SixBits(c.g), SixBits(c.b));
            }
            break;
        case ColorModel::Vga256: {
            uint8_t dacs[256 * 3];
            for (int i = 0; i < count; ++i) {
                const Rgb888& c = colors.rgb[static_cast<size_t>(i)];
                dacs[3 * i] = SixBits(c.r);
                dacs[3 * i + 1] = SixBits(c.g);
                dacs[3 * i + 2] = SixBits(c.b);
            }
            GfxSetDacs(0, count, dacs);
            break;
        }
        case ColorModel::Text:
        case ColorModel::Cga4:
        case ColorModel::Mono2:
            // Fixed colours: the pixel values are drawn as they are, masked
            // to the mode's colours as the adapter's memory keeps them.
            break;
    }
}

PictureFrame::PictureFrame(int64_t width, int64_t height, int64_t left, int64_t top) {
    Canvas c = DrawCanvas();
    // An early return leaves the frame with no rows: RowShown is then false for every row and Show
    // draws nothing, though it may still load the colours.
    if (!c.Valid() || width <= 0 || height <= 0) return;
    // Clips to the page with exclusive ends. A picture 320 wide at left = -10 on a 320-pixel page
    // gives x0 = 0 and x1 = 310, so 310 columns are kept, starting at picture column 10.
    int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(left + width, c.width);
    int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(top + height, c.height);
    if (x0 >= x1 || y0 >= y1) return;
    firstColumn_ = x0 - left;
    firstRow_ = y0 - top;
    columns_ = static_cast<int>(x1 - x0);
    rows_ = static_cast<int>(y1 - y0);
    pageX_ = static_cast<int>(x0);
    pageY_ = static_cast<int>(y0);
    // Rows that are never taken stay at index 0.
    pixels_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
}

void PictureFrame::TakeRow(int64_t row, const uint8_t* indices) {
    if (!RowShown(row)) return;
    // The copy starts at firstColumn_, so `indices` must point at the picture's column 0, not at
    // the first visible one.
    std::memcpy(pixels_.data() + static_cast<size_t>(row - firstRow_) * static_cast<size_t>(columns_),
                indices + firstColumn_, static_cast<size_t>(columns_));
}

void PictureFrame::Show(const PictureColors& colors, bool keepPalette, int transparent) const {
    if (!keepPalette && colors.count > 0) LoadPictureColors(colors);
    Canvas c = DrawCanvas();
    // The page cannot change while a file is read; the check only keeps a
    // write inside it whatever happens.
    if (!c.Valid() || rows_ == 0 || pageX_ + columns_ > c.width || pageY_ + rows_ > c.height) return;
    for (int y = 0; y < rows_; ++y) {
        MachineKeepAlive();
        const uint8_t* from = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(columns_);
        uint8_t* to = c.Row(pageY_ + y) + pageX_;
        if (transparent < 0) {
            for (int x = 0; x < columns_; ++x) to[x] = from[x] & c.mask;
        } else {
            // The comparison uses the index before masking, so an index that merely masks to the
            // same stored value as the transparent one is still drawn.
            for (int x = 0; x < columns_; ++x)
                if (from[x] != transparent) to[x] = from[x] & c.mask;
        }
    }
    Touched(c);
}

}  // namespace gfx
