/*
 * Builds the picture as colour indices first and turns it into real colours only when a host asks
 * for ARGB. ComposeFrame either renders the text cells and then the text cursor, or copies the
 * visible page and lays the mouse arrow over it. The size must be set and the pixels allocated
 * before either cursor is drawn, since both write into that buffer. The adapter is only read, so
 * cursors never end up in its page memory.
 */
#include "machine/frame.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "machine/arrow_shape.h"
#include "machine/machine.h"
#include "machine/rom_font.h"

namespace {

// Character cell height of the text modes on each kind of card.
int TextCellHeight(AdapterKind kind) {
    // The height also selects the ROM font in RenderText, and DrawTextCursor needs the same value
    // to land on the right lines.
    switch (kind) {
        case AdapterKind::Cga: return 8;
        case AdapterKind::Ega:
        case AdapterKind::Hercules: return 14;
        default: return 16;
    }
}

void RenderText(const Adapter& a, Frame& out) {
    const int cellH = TextCellHeight(a.kind);
    out.width = kTextColumns * 8;
    out.height = kTextRows * cellH;
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int row = 0; row < kTextRows; ++row) {
        for (int col = 0; col < kTextColumns; ++col) {
            const TextCell& cell = a.text[static_cast<size_t>(row * kTextColumns + col)];
            const uint8_t* glyph = RomGlyph(cellH, cell.ch);
            // The background has three bits, and bit 7 of the attribute is left out: 1E is colour
            // 14 on colour 1, and so is 9E.
            const uint8_t fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
            for (int y = 0; y < cellH; ++y) {
                uint8_t* dst = &out.pixels[static_cast<size_t>((row * cellH + y) * out.width + col * 8)];
                // Bit 7 of a glyph byte is the leftmost pixel.
                for (int x = 0; x < 8; ++x) dst[x] = (glyph[y] & (0x80 >> x)) ? fg : bg;
            }
        }
    }
}

// The text cursor, steady rather than blinking so that what a snapshot shows
// does not depend on the moment: its scan lines stretched from an 8-line
// cell to the card's, in the colour of the character under it.
void DrawTextCursor(const Adapter& a, Frame& out) {
    if (!TextCursorShown(a)) return;
    const int cellH = TextCellHeight(a.kind);
    const int first = std::min(cellH - 1, (a.cursorStart & 0x1F) * cellH / 8);
    const int last = std::min(cellH - 1, (a.cursorEnd + 1) * cellH / 8 - 1);
    const TextCell& cell = a.text[static_cast<size_t>(a.cursorRow * kTextColumns + a.cursorColumn)];
    for (int y = first; y <= last; ++y) {
        uint8_t* dst = &out.pixels[static_cast<size_t>((a.cursorRow * cellH + y) * out.width + a.cursorColumn * 8)];
        std::fill(dst, dst + 8, static_cast<uint8_t>(cell.attr & 15));
    }
}

void OverlayMouseCursor(const Machine& m, Frame& out) {
    if (!m.mouse.present || !m.mouse.cursorVisible) return;
    // With fewer than 16 colours the highest index stands in for white: 3 of 4, or 1 of 2.
    const uint8_t white = static_cast<uint8_t>(out.colorCount >= 16 ? 15 : out.colorCount - 1);
    for (int row = 0; row < kArrowHeight; ++row) {
        int y = m.mouse.y + row;
        // The arrow is clipped pixel by pixel, so it can hang over any edge.
        if (y < 0 || y >= out.height) continue;
        for (int col = 0; col < kArrowWidth; ++col) {
            int x = m.mouse.x + col;
            char c = kArrowRows[row][col];
            if (x < 0 || x >= out.width || c == '.') continue;
            out.pixels[static_cast<size_t>(y * out.width + x)] = c == 'K' ? 0 : white;
        }
    }
}

}  // namespace

void ComposeFrame(const Machine& m, Frame& out) {
    const Adapter& a = m.adapter;
    out.colors = AdapterScreenColors(a);
    if (IsTextMode(*a.info)) {
        out.colorCount = 16;
        RenderText(a, out);
        DrawTextCursor(a, out);
    } else {
        out.colorCount = a.info->colors;
        out.width = a.width;
        out.height = a.height;
        const uint8_t* page = AdapterPage(a, 0);
        out.pixels.resize(static_cast<size_t>(out.width) * out.height);
        if (page) std::memcpy(out.pixels.data(), page, out.pixels.size());
        OverlayMouseCursor(m, out);
    }
    // Text modes too: their cells are drawn into a picture that fills the
    // same 4:3 monitor.
    out.pixelAspect = AspectValue(FourByThreeAspect(out.width, out.height));
}

void FrameToArgb(const Frame& f, void* dst, int pitch) {
    std::array<uint32_t, 256> argb;
    // All 256 entries are converted, whatever colorCount says, so any index byte has a colour.
    for (size_t i = 0; i < argb.size(); ++i) {
        const Rgb888 c = f.colors[i];
        argb[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    const uint8_t* src = f.pixels.data();
    for (int y = 0; y < f.height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so the row is found on a byte pointer
        // before the cast.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(y) * pitch);
        for (int x = 0; x < f.width; ++x) row[x] = argb[*src++];
    }
}
