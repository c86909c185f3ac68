// kalder-font: makes .KGL fonts for authors from BDF bitmap fonts and (when
// built with FreeType) from TrueType and OpenType fonts, and shows the glyphs
// of a .KGL file as text.
//
// Every glyph gets the same cell height, ascent plus descent, with its ink
// placed on the font's baseline; "A" then has exactly `descent` blank rows
// at the bottom, which is where the player puts the baseline. A glyph is as
// wide as its advance; ink outside the advance is cut off.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/font_kgl.h"
#include "machine/file_replace.h"
#include "machine/regular_file.h"
#include "machine/version.h"
#include "tools/tool_messages.h"

#ifdef KALDER_WITH_FREETYPE
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace {

constexpr const char* kProgram = "kalder-font";
constexpr size_t kMaxFontFileSize = size_t{64} << 20;  // far beyond any font
constexpr int kLastChar = 126;  // 127's slot stays empty: the byte is the colour switch

constexpr const char* kHelp =
    "Usage: kalder-font bdf FONT.bdf OUT.KGL\n"
    "       kalder-font truetype FONT.ttf PIXELS OUT.KGL\n"
    "       kalder-font show FONT.KGL\n"
    "\n"
    "Makes a font for the player's \"t\" commands from the characters 32 to 126\n"
    "of a BDF bitmap font (X11; pcf2bdf turns the fonts of the xfonts packages\n"
    "into BDF) or of a TrueType or OpenType font drawn PIXELS high, in black\n"
    "and white. Name OUT after the font name the screens use, followed by .KGL\n"
    "(at most 8 characters before it).\n"
    "\"show\" prints a .KGL file's size fields, baseline and every glyph as rows\n"
    "of '#' and '.'.\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read, converted or written,\n"
    "64 wrong usage.\n";

int UsageError(const std::string& message) { return ToolUsageError(kProgram, message); }

int Fail(const std::string& message) { return ToolFailure(kProgram, message); }

// A glyph in the cell layout before it becomes a slot.
struct Cell {
    int width = 0;
    // Top row first. A cell left without rows marks a character the font lacks, and ToKgl skips
    // it.
    std::vector<std::vector<bool>> rows;  // cell height rows of `width`
};

struct CellFont {
    // Cells are sized and ink is placed by these two, so they must be settled before EmptyCell and
    // PutInk run.
    int ascent = 0, descent = 0;
    std::vector<Cell> cells = std::vector<Cell>(kKglChars);
};

// Puts ink pixel (col, row) of a glyph bitmap whose top-left pixel lies
// `left` pixels right of the origin and `top` rows above the baseline.
void PutInk(CellFont& f, Cell& cell, int left, int top, int col, int row) {
    int x = left + col;
    // Row 0 of the cell is `ascent` rows above the baseline: with ascent 12 and top 9 the bitmap's
    // first row lands on y = 3, and its row 9, the first below the baseline, on y = 12.
    int y = f.ascent - top + row;
    if (x >= 0 && x < cell.width && y >= 0 && y < static_cast<int>(cell.rows.size())) cell.rows[y][x] = true;
}

Cell EmptyCell(const CellFont& f, int width) {
    Cell c;
    // A .KGL width is one byte, so wider advances are cut to 255; a negative advance gives a cell
    // of no columns.
    c.width = std::clamp(width, 0, 255);
    c.rows.assign(static_cast<size_t>(f.ascent + f.descent), std::vector<bool>(c.width, false));
    return c;
}

bool ToKgl(const CellFont& f, KglFont& out, std::string& error) {
    int height = f.ascent + f.descent;
    if (height < 1 || height > 255) {
        error = "the font is " + std::to_string(height) + " pixels high; 1 to 255 fit";
        return false;
    }
    int widest = 0;
    for (const Cell& c : f.cells) widest = std::max(widest, c.width);
    out = KglFont{};
    // Bytes per row of the widest cell, rounded up: 9 pixels need 2. At least 1, even if no cell
    // has a width.
    out.a = static_cast<uint8_t>(std::max(1, (widest + 7) / 8));
    out.b = static_cast<uint8_t>(height);
    // SlotBytes is asked only now that a and b are set; the zero fill is the blank background the
    // loop below adds ink to.
    out.slots.assign(kKglChars * out.SlotBytes(), 0);
    for (int i = 0; i < kKglChars; ++i) {
        const Cell& c = f.cells[i];
        if (c.rows.empty()) continue;
        out.width[i] = static_cast<uint8_t>(c.width);
        out.height[i] = static_cast<uint8_t>(height);
        // Rows are packed by the glyph's own width, not the slot's: a glyph 5 wide in slots 2
        // bytes wide uses 1 byte a row, so its row 3 starts at byte 3. The rest of the slot stays
        // zero.
        size_t rowBytes = (c.width + 7) / 8;
        for (int r = 0; r < height; ++r) {
            for (int col = 0; col < c.width; ++col) {
                // The leftmost pixel is the highest bit: column 10 is byte 1 of the row, mask
                // 0x20.
                if (c.rows[r][col]) out.slots[i * out.SlotBytes() + r * rowBytes + col / 8] |= 0x80 >> (col % 8);
            }
        }
    }
    // Worked out from the finished glyphs, so it has to follow the loop that fills the slots.
    out.baseline = KglBaseline(out);
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The BDF format: a FONT_ASCENT and FONT_DESCENT (or the font bounding box)
// and per character ENCODING, DWIDTH, BBX and BITMAP rows in hexadecimal.
bool ReadBdf(const std::string& path, CellFont& f, std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(path, kMaxFontFileSize, bytes, error)) return false;
    std::istringstream in(bytes);
    std::string line;
    int boxH = 0, boxY = 0;
    bool haveAscent = false, haveDescent = false, started = false;
    int encoding = -1, advance = 0, bw = 0, bh = 0, bx = 0, by = 0;
    // While this is set, lines are bitmap rows and no keyword but ENDCHAR is recognised; otherwise
    // the first word of a line selects what is read.
    bool inBitmap = false;
    int bitmapRow = 0;
    Cell* cell = nullptr;
    while (std::getline(in, line)) {
        // Keeps the carriage return of a DOS line end out of the error message that quotes the
        // line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (inBitmap) {
            if (key == "ENDCHAR") {
                inBitmap = false;
                continue;
            }
            // Without a cell the character is not kept, and its rows are passed over undecoded.
            if (cell) {
                for (size_t k = 0; k < key.size(); ++k) {
                    int v = HexDigit(key[k]);
                    if (v < 0) {
                        error = "bad bitmap row \"" + line + "\"";
                        return false;
                    }
                    for (int bit = 0; bit < 4; ++bit) {
                        // Each digit holds four pixels, the leftmost in its highest bit: digit 1,
                        // bit 2 is column 6.
                        int col = static_cast<int>(k) * 4 + bit;
                        // Rows are padded to whole bytes, so a glyph 5 wide has three bits past bw
                        // that are not ink. The top edge is by + bh: a box 9 high starting 2 below
                        // the baseline has its top at 7.
                        if (col < bw && (v & (8 >> bit))) PutInk(f, *cell, bx, by + bh, col, bitmapRow);
                    }
                }
            }
            ++bitmapRow;
            continue;
        }
        if (key == "FONTBOUNDINGBOX") {
            int w = 0;
            int x = 0;
            words >> w >> boxH >> x >> boxY;
        } else if (key == "FONT_ASCENT") {
            words >> f.ascent;
            haveAscent = true;
        } else if (key == "FONT_DESCENT") {
            words >> f.descent;
            haveDescent = true;
        } else if (key == "STARTCHAR") {
            // The header comes before the characters in BDF, so the first STARTCHAR is where the
            // height is settled. Without the two properties the bounding box serves: 16 high with
            // offset -4 gives ascent 12 and descent 4.
            if (!started) {
                if (!haveAscent) f.ascent = boxH + boxY;
                if (!haveDescent) f.descent = -boxY;
                // The sum alone would let a negative part through: ascent 20 with descent -4 still
                // adds up to 16.
                if (f.ascent + f.descent < 1 || f.ascent + f.descent > 255 || f.ascent < 0 ||
                    f.descent < 0) {
                    error = "no usable FONT_ASCENT and FONT_DESCENT";
                    return false;
                }
                started = true;
            }
            // Nothing carries over from the character before. One without an ENCODING stays at -1,
            // outside the range kept below.
            encoding = -1;
            advance = 0;
            bw = bh = bx = by = 0;
        } else if (key == "ENCODING") {
            words >> encoding;
        } else if (key == "DWIDTH") {
            words >> advance;
        } else if (key == "BBX") {
            words >> bw >> bh >> bx >> by;
            // Serves only as the limit for ink columns in the rows; the cell's width comes from
            // DWIDTH.
            bw = std::clamp(bw, 0, 4096);
        } else if (key == "BITMAP") {
            inBitmap = true;
            bitmapRow = 0;
            cell = nullptr;
            if (encoding >= kKglFirstChar && encoding <= kLastChar) {
                Cell& c = f.cells[encoding - kKglFirstChar];
                // A second character with the same encoding starts from a blank cell again, so the
                // last one in the file wins.
                c = EmptyCell(f, advance);
                // The pointer stays good through the bitmap rows because f.cells is not resized
                // while reading.
                cell = &c;
            }
        }
    }
    if (!started) {
        error = "no characters (is this a BDF font?)";
        return false;
    }
    return true;
}

#ifdef KALDER_WITH_FREETYPE
bool ReadOutlineFont(const std::string& path, int pixels, CellFont& f, std::string& error) {
    std::string bytes;
    if (!ReadRegularFile(path, kMaxFontFileSize, bytes, error)) return false;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    // FreeType reads from `bytes` without copying it, so the buffer must outlive the face. The
    // size is set only on a face that opened.
    bool ok = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                 static_cast<FT_Long>(bytes.size()), 0, &face) == 0 &&
              FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0;
    if (!ok) error = "not a font FreeType can draw at " + std::to_string(pixels) + " pixels";
    if (ok) {
        // FreeType counts in 64ths of a pixel and the descender is negative below the baseline.
        // Both are rounded up so that no row is lost: 700 gives 11 and -200 gives 4.
        f.ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
        f.descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
        // PIXELS sets the nominal size, and ascent plus descent can exceed it, so a size main
        // accepts may still fail here.
        if (f.ascent < 0 || f.descent < 0 || f.ascent + f.descent < 1 || f.ascent + f.descent > 255) {
            ok = false;
            error = "the font's height does not fit 1 to 255 pixels";
        }
    }
    for (int c = kKglFirstChar; ok && c <= kLastChar; ++c) {
        // Index 0 means the font has no such character; its cell keeps no rows and its slot stays
        // empty.
        if (FT_Get_Char_Index(face, static_cast<FT_ULong>(c)) == 0) continue;
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
        FT_GlyphSlot g = face->glyph;
        Cell& cell = f.cells[c - kKglFirstChar];
        // The advance is rounded to the nearest pixel, 416 (6.5 pixels) to 7. The cell is made
        // before the bitmap is looked at, so a blank without ink still has its width.
        cell = EmptyCell(f, static_cast<int>((g->advance.x + 32) >> 6));
        const FT_Bitmap& bm = g->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_MONO) continue;
        for (unsigned row = 0; row < bm.rows; ++row) {
            // Rows lie `pitch` bytes apart, which can be more than the width needs.
            const unsigned char* bits = bm.buffer + static_cast<long>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                if (bits[col / 8] & (0x80 >> (col % 8)))
                    PutInk(f, cell, g->bitmap_left, g->bitmap_top, static_cast<int>(col), static_cast<int>(row));
            }
        }
    }
    // Failures above come through here too. The face is null if it never opened, and goes before
    // the library that owns it.
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}
#endif

int Write(const CellFont& cells, const std::string& out) {
    KglFont font;
    std::string error;
    // Converting comes first, so a font that does not fit leaves the output file untouched.
    if (!ToKgl(cells, font, error)) return Fail(error);
    if (!ReplaceFile(out, EncodeKglFont(font), error)) return Fail("cannot write " + out + ": " + error);
    return 0;
}

int Show(const std::string& path) {
    std::string bytes, error;
    // Both slot fields are single bytes, so 255 by 255 is the largest slot a file can declare.
    if (!ReadRegularFile(path, KglFileBytes(255, 255), bytes, error)) return Fail(error);
    KglFont font;
    if (!ParseKglFont(bytes, font)) {
        return Fail(path + " is shorter than its slot size " + std::to_string(font.a) + " x " +
                    std::to_string(font.b) + " needs (" + std::to_string(bytes.size()) + " bytes)");
    }
    std::printf("slots %d x %d bytes, baseline %d\n", font.a, font.b, font.baseline);
    for (int i = 0; i < kKglChars; ++i) {
        uint8_t c = static_cast<uint8_t>(kKglFirstChar + i);
        // Code 127 is a control character and is shown as a blank.
        std::printf("\n%d '%c' width %d height %d\n", c, c == 127 ? ' ' : c, font.width[i], font.height[i]);
        for (int row = 0; row < font.height[i]; ++row) {
            std::string line;
            // Ink takes the character code, while the size arrays take the slot index.
            for (int col = 0; col < font.width[i]; ++col) line += font.Ink(c, col, row) ? '#' : '.';
            std::printf("%s\n", line.c_str());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        std::printf("%s %s\n", kProgram, kKalderVersion);
        return 0;
    }
    // A command must match in both name and argument count; anything else falls through to the
    // usage error at the end.
    if (args.size() == 2 && args[0] == "show") return Show(args[1]);
    if (args.size() == 3 && args[0] == "bdf") {
        CellFont cells;
        std::string error;
        if (!ReadBdf(args[1], cells, error)) return Fail(args[1] + ": " + error);
        return Write(cells, args[2]);
    }
    if (args.size() == 4 && args[0] == "truetype") {
        char* end = nullptr;
        long pixels = std::strtol(args[2].c_str(), &end, 10);
        // Trailing text such as "16px" leaves `end` before the terminator; an empty argument reads
        // as 0 and fails the range. Being outside the #ifdef, the check works the same in either
        // build.
        if (*end != '\0' || pixels < 1 || pixels > 255) return UsageError("PIXELS must be 1 to 255");
#ifdef KALDER_WITH_FREETYPE
        CellFont cells;
        std::string error;
        if (!ReadOutlineFont(args[1], static_cast<int>(pixels), cells, error)) return Fail(args[1] + ": " + error);
        return Write(cells, args[3]);
#else
        return Fail("this kalder-font was built without FreeType");
#endif
    }
    return UsageError("unknown command or wrong number of arguments");
}
