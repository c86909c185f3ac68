// Text in the ROM fonts: alignment at the graphics cursor, glyphs drawn
// straight into the drawing page, and characters put into the text cells in
// the text modes.
#include "gfx/text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "gfx/canvas.h"
#include "gfx/state.h"
#include "machine/machine.h"
#include "machine/rom_font.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

int ClampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// 8 pixels, or 9 in the Hercules graphics mode, as wide as its text cells.
int CharacterPitch() { return Pc().adapter.info->romCharPitch; }

// Rows of the glyphs RomGlyph hands out for the kit's font height.
int GlyphRows(int fontHeight) { return fontHeight == 14 || fontHeight == 16 ? fontHeight : 8; }

// Where a run of characters lands: left column of the first, top row.
struct TextBox {
    int64_t left = 0;
    int64_t top = 0;
    int64_t width = 0;
};

TextBox PlaceText(size_t count, int pitch, int rows) {
    const GfxState& k = Kit();
    TextBox box;
    box.width = static_cast<int64_t>(count) * pitch;
    box.left = k.x;
    if (k.justifyX == 0) box.left -= (box.width - 1) / 2;
    if (k.justifyX > 0) box.left -= box.width - 1;
    int64_t bottom = k.y;  // the glyphs' bottom row
    if (k.justifyY == 0) bottom += (rows - 1) / 2;
    if (k.justifyY > 0) bottom += rows - 1;
    box.top = bottom - (rows - 1);
    return box;
}

// Set bits in `color`, clear bits leave the page; clipped at every edge.
void DrawGlyphs(const gfx::Canvas& c, std::string_view text, const TextBox& box, int pitch,
                int rows, uint8_t color) {
    if (box.left >= c.width || box.left + box.width <= 0) return;
    const uint8_t ink = color & c.mask;
    int64_t first = box.left < 0 ? -box.left / pitch : 0;
    int64_t last = std::min<int64_t>(static_cast<int64_t>(text.size()) - 1,
                                     (c.width - 1 - box.left) / pitch);
    int64_t rowFrom = std::max<int64_t>(box.top, 0);
    int64_t rowTo = std::min<int64_t>(box.top + rows - 1, c.height - 1);
    for (int64_t y = rowFrom; y <= rowTo; ++y) {
        MachineKeepAlive();
        uint8_t* line = c.Row(static_cast<int>(y));
        int glyphRow = static_cast<int>(y - box.top);
        for (int64_t i = first; i <= last; ++i) {
            uint8_t bits = RomGlyph(rows, static_cast<uint8_t>(text[i]))[glyphRow];
            int64_t x = box.left + i * pitch;
            for (int b = 0; bits; ++b, bits <<= 1) {
                if ((bits & 0x80) && x + b >= 0 && x + b < c.width) line[x + b] = ink;
            }
        }
    }
}

void PrintPixels(std::string_view text) {
    GfxState& k = Kit();
    int pitch = CharacterPitch();
    int rows = GlyphRows(k.romFontHeight);
    TextBox box = PlaceText(text.size(), pitch, rows);
    gfx::Canvas c = gfx::DrawCanvas();
    if (c.Valid()) {
        DrawGlyphs(c, text, box, pitch, rows, k.color);
        gfx::Touched(c);
    }
    k.x = ClampToInt(box.left + box.width);
}

// Text modes: one cell per character at the cursor's column and row, the
// kit colour as foreground on black.
void PrintCells(std::string_view text) {
    Adapter& a = Pc().adapter;
    GfxState& k = Kit();
    const int64_t count = static_cast<int64_t>(text.size());
    if (k.y >= 0 && k.y < kTextRows) {
        const uint8_t attr = k.color & 15;
        TextCell* row = &a.text[static_cast<size_t>(k.y) * kTextColumns];
        int64_t from = std::max<int64_t>(0, -static_cast<int64_t>(k.x));
        int64_t to = std::min<int64_t>(count, kTextColumns - static_cast<int64_t>(k.x));
        for (int64_t i = from; i < to; ++i) row[k.x + i] = TextCell{static_cast<uint8_t>(text[i]), attr};
    }
    k.x = ClampToInt(k.x + count);
    AdapterTouched(a);
}

}  // namespace

void GfxJustify(int x, int y) {
    Kit().justifyX = Sign(x);
    Kit().justifyY = Sign(y);
}

void GfxFontJustify(int x, int y) {
    Kit().fontJustifyX = Sign(x);
    Kit().fontJustifyY = Sign(y);
}

void GfxFontSize(int height) {
    if (height == 8 || height == 14 || height == 16) Kit().romFontHeight = height;
}

void GfxPrint(std::string_view text) {
    if (text.empty()) return;
    if (IsTextMode(*Pc().adapter.info)) PrintCells(text);
    else PrintPixels(text);
}
