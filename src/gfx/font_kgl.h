// Loadable bitmap fonts (.KGL files) and text drawn in them.
//
// File layout, all values unsigned bytes:
//   0        A
//   1        B; every character slot is S = A x B bytes long
//   2        96 widths in pixels, characters 32 to 127
//   98       96 heights in rows, characters 32 to 127
//   194      96 slots of S bytes, slot i the bitmap of character 32 + i
// A bitmap of width w and height h is h rows of (w + 7) / 8 bytes, top row
// first, most significant bit leftmost; set bits are ink, clear bits leave
// the screen as it is. Rows that would run past the end of their slot count
// as blank. Byte 127 in a text is no character: the byte after it is a new
// drawing colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kKglFirstChar = 32;
inline constexpr int kKglChars = 96;
inline constexpr int kKglHeaderBytes = 2 + 2 * kKglChars;
inline constexpr uint8_t kKglColorSwitch = 127;

struct KglFont {
    uint8_t a = 0, b = 0;
    std::array<uint8_t, kKglChars> width{};
    std::array<uint8_t, kKglChars> height{};
    std::vector<uint8_t> slots;  // kKglChars x SlotBytes()
    int baseline = 0;            // blank bottom rows of "A"

    size_t SlotBytes() const { return static_cast<size_t>(a) * b; }
    // Whether pixel (col, row) of character `c` (32..127) is ink; false
    // outside its bitmap or its slot.
    bool Ink(uint8_t c, int col, int row) const;
};

// Bytes a file must have for the slot size A x B.
size_t KglFileBytes(uint8_t a, uint8_t b);

// Reads a font from the first KglFileBytes(a, b) bytes of `bytes`; false
// when they are fewer. Later bytes are ignored.
bool ParseKglFont(std::string_view bytes, KglFont& font);
// The file image of `font` (its slots must be SlotBytes() each).
std::string EncodeKglFont(const KglFont& font);
// The number of completely blank rows at the bottom of the bitmap of "A",
// a row being blank when all its (width + 7) / 8 bytes are zero, padding
// bits past the width included; 0 when "A" has no set bit at all (so that
// its rows sit above the baseline like the other letters).
int KglBaseline(const KglFont& font);

// Loads the font file at `path` (a regular file only) and makes it the
// current font. Returns its handle, or 0 when the file is missing, not
// regular, short, or larger than any font could be (nothing is allocated
// before the size is known to fit).
int GfxLoadFont(const std::string& path);
// Frees the font `handle`; a negative handle frees every font. With the
// current font gone no font is current.
void GfxFreeFont(int handle);
// Draws `text` in the current font at the graphics cursor, aligned as set by
// GfxFontJustify, in the kit's colour (byte 127 switches it for the rest of
// the text and after it). The cursor ends behind the text at the same y.
// Texts of any length are drawn whole.
void GfxFontPrint(std::string_view text);
// Sum of the widths and greatest height of the characters of `text` that
// the current font draws; 0 when no font is current.
int GfxFontTextWidth(std::string_view text);
int GfxFontTextHeight(std::string_view text);
