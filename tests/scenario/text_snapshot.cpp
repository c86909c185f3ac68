/*
 * Recovers characters and colours from an image's pixels by trying font glyphs. ReadTextScreen
 * checks the image's size and hands each cell to ReadCell, which gathers the cell's colours and,
 * when there are exactly two, tries the glyphs through GlyphMatches in both colour orders. SeenAt
 * and SeenText then look up the result by 1-based position.
 */
#include "scenario/text_snapshot.h"

#include <set>

#include "machine/rom_font.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;

// True when the glyph of `ch` in `fg` on `bg` gives the cell's pixels;
// with `cursor`, rows of the cell's lower half wholly in the ink's colour
// (where the cursor's lines are) aside.
bool GlyphMatches(const PngImage& image, int x0, int y0, int cellH, int ch, int fg, int bg, bool cursor) {
    const uint8_t* glyph = RomGlyph(cellH, static_cast<uint8_t>(ch));
    for (int y = 0; y < cellH; ++y) {
        bool rowIsInk = true, rowMatches = true;
        for (int x = 0; x < 8; ++x) {
            const int seen = IndexAt(image, x0 + x, y0 + y);
            rowIsInk = rowIsInk && seen == fg;
            const int drawn = (glyph[y] & (0x80 >> x)) ? fg : bg;
            rowMatches = rowMatches && seen == drawn;
        }
        // Only the cursor pass forgives a wrong row, and only in the lower half: rows 7 to 13 when
        // cellH is 14.
        if (!rowMatches && !(cursor && rowIsInk && y >= cellH / 2)) return false;
    }
    return true;
}

SeenCell ReadCell(const PngImage& image, int column, int row, int cellH) {
    const int x0 = column * 8, y0 = row * cellH;
    std::set<int> colours;
    for (int y = 0; y < cellH; ++y) {
        for (int x = 0; x < 8; ++x) colours.insert(IndexAt(image, x0 + x, y0 + y));
    }
    SeenCell cell;
    if (colours.size() == 1) {
        cell.ch = ' ';
        cell.bg = *colours.begin();
        return cell;
    }
    // A glyph shows one ink on one ground, so three or more colours leave the cell at -1.
    if (colours.size() != 2) return cell;
    const int a = *colours.begin(), b = *colours.rbegin();
    // An exact match first; the blank before the other blank glyphs.
    for (bool cursor : {false, true}) {
        // The first match wins, so among codes with the same glyph the lowest is reported, the
        // blank excepted.
        for (int k = -1; k < 256; ++k) {
            const int ch = k < 0 ? ' ' : k;
            for (auto [fg, bg] : {std::pair{a, b}, std::pair{b, a}}) {
                if (GlyphMatches(image, x0, y0, cellH, ch, fg, bg, cursor)) {
                    cell.ch = ch;
                    cell.fg = fg;
                    cell.bg = bg;
                    return cell;
                }
            }
        }
    }
    return cell;
}

}  // namespace

SeenScreen ReadTextScreen(const PngImage& image) {
    SeenScreen screen{};
    const int cellH = image.height / kRows;
    // The product catches heights that 25 does not divide: 350 gives 14 and passes, while 480
    // gives 19, or 475 rows, and leaves every cell at -1.
    if (image.width != kColumns * 8 || cellH * kRows != image.height) return screen;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            screen[static_cast<size_t>(row * kColumns + column)] = ReadCell(image, column, row, cellH);
        }
    }
    return screen;
}

const SeenCell& SeenAt(const SeenScreen& screen, int column, int row) {
    // Column 81 of row 1 is index 80, the first cell of row 2, so longer runs continue on the next
    // row.
    return screen[static_cast<size_t>((row - 1) * kColumns + (column - 1))];
}

std::string SeenText(const SeenScreen& screen, int column, int row, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) {
        const int ch = SeenAt(screen, column + k, row).ch;
        out += ch < 0 ? '?' : static_cast<char>(ch);
    }
    return out;
}
