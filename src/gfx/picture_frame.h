// What the PCX and GIF readers share: reading the file, collecting the part
// of a picture that lands on the drawing page, mapping the picture's colours
// onto the mode, and drawing it once the whole file has been read.
//
// A picture is outside data: whatever size it claims, the frame holds at
// most the page's own pixels, and a file that turns out damaged draws
// nothing and leaves the palette alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "machine/colors.h"

namespace gfx {

// Files larger than this are refused unread: a full-screen picture of the
// largest mode takes well under a megabyte in either format.
inline constexpr int64_t kPictureFileLimit = int64_t{16} << 20;
// Pictures wider or taller than this, or of more pixels than the area
// limit, are refused before anything is decoded.
inline constexpr int64_t kPictureSideLimit = 16384;
inline constexpr int64_t kPictureAreaLimit = int64_t{64} << 20;

// The colours a picture file gives, 8 bits per component. A picture with no
// colours of its own (count 0) is drawn with the palette in force.
struct PictureColors {
    int count = 0;
    std::array<Rgb888, 256> rgb{};
};

// The whole file `name` (a DOS-style name), or kPictureCannotOpen when it
// cannot be opened as a regular file, or kPictureBadFile when it is larger
// than kPictureFileLimit or cannot be read.
int ReadPictureFile(const std::string& name, std::vector<uint8_t>& bytes);

// Loads the picture's colours into the mode as the DOS adapters took them:
// EGA-compatible 16-colour modes through the palette registers (each colour
// rounded to the nearest of the 64 the registers can name), 16-colour VGA
// modes into the DAC entries the palette registers select, 256-colour modes
// into the DACs (8-bit components to 6-bit by dropping the low two bits).
// The two- and four-colour modes have fixed colours, and text modes none:
// nothing changes there. Colours beyond the mode's palette are dropped.
void LoadPictureColors(const PictureColors& colors);

// The register value (bits rgbRGB) of the EGA colour nearest to `c`.
uint8_t EgaRegisterValue(Rgb888 c);

// The visible part of a width x height picture whose upper-left pixel lands
// at (left, top) of the drawing page.
class PictureFrame {
public:
    PictureFrame(int64_t width, int64_t height, int64_t left, int64_t top);

    // Whether any pixel of picture row `row` lands on the page.
    bool RowShown(int64_t row) const { return row >= firstRow_ && row < firstRow_ + rows_; }
    // Takes picture row `row`: `indices` holds at least the picture's width
    // of colour indices. Rows and columns off the page are dropped.
    void TakeRow(int64_t row, const uint8_t* indices);

    // Loads `colors` unless `keepPalette` or the picture has none, then
    // draws the rows taken; pixels of index `transparent` (-1: none) leave
    // the page as it was.
    void Show(const PictureColors& colors, bool keepPalette, int transparent) const;

private:
    int64_t firstColumn_ = 0, firstRow_ = 0;  // picture coordinates of the first pixel shown
    int columns_ = 0, rows_ = 0;              // size of the part shown
    int pageX_ = 0, pageY_ = 0;               // where that part lands
    std::vector<uint8_t> pixels_;             // columns_ x rows_
};

// Decoders of the file contents, for the kit calls, the tests and the
// fuzzers. The same flags and results as GfxShowPcx and GfxShowGif.
int ShowPcxBytes(std::span<const uint8_t> file, int flags);
int ShowGifBytes(std::span<const uint8_t> file, int flags);

}  // namespace gfx
