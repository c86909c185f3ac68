// make_rom_fonts: writes src/machine/rom_font_data.cpp, the adapter's ROM
// fonts (8 x 8, 8 x 14 and 8 x 16, all 256 codes of code page 437), from the
// public-domain VGA console fonts of Debian's console-setup-linux package.
//
// How to run it (zlib reads the fonts, compressed or not):
//
//   cmake --build build --target make_rom_fonts
//   build/bin/make_rom_fonts src/machine/rom_font_data.cpp [/usr/share/consolefonts]
//
// or without CMake:
//
//   g++ -std=c++20 -Isrc tools/make_rom_fonts.cpp src/machine/cp437.cpp -lz -o make_rom_fonts
//
// Each code page 437 byte is looked up, through Cp437ToUnicode and the
// fonts' Unicode tables, in the font families of Sources(height) in order;
// the first font that has the character gives its glyph. The "Full" fonts
// come first because they carry the PC's own graphic characters (double-line
// box drawing, solid triangles, the smileys) where the smaller sets put
// single lines and arrows in their place. No font has every character:
//   - the solid triangles 0x10 and 0x11 are found under a stand-in code
//     point (kStandIns);
//   - glyphs that no font has right at a height (missing ones, and the
//     Greek letters and some signs at 8 rows, which the fonts fill with
//     other characters' glyphs) are drawn by hand (kHandDrawn);
//   - box-drawing glyphs that would not join the font's own plain lines are
//     drawn from those lines (RepairBoxDrawing).
// The report on standard error lists every glyph that did not come from the
// first font. Bytes 0 and 255 are blank. The run fails when a character has
// no glyph, when box drawing cannot be made to join, or when two characters
// would share a glyph (the mark of a font showing one character for another).
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "machine/cp437.h"

namespace {

constexpr std::array<int, 3> kHeights = {8, 14, 16};

// Font families in order of preference, per height; the file is
// <family>-VGA<height>.psf.gz. At 14 rows the two "Full" fonts are different
// designs, and only FullCyrSlav's double lines sit where the 8- and 16-row
// fonts put them and join up with each other.
constexpr std::array<const char*, 13> kSources8 = {
    "FullGreek", "FullCyrSlav", "Uni2", "Uni1",   "Lat15",  "Lat2",   "Lat38",
    "Lat7",      "Greek",       "Hebrew", "CyrSlav", "CyrKoi", "Arabic",
};
constexpr std::array<const char*, 13> kSources14 = {
    "FullCyrSlav", "FullGreek", "Uni2", "Uni1",   "Lat15",  "Lat2",   "Lat38",
    "Lat7",        "Greek",     "Hebrew", "CyrSlav", "CyrKoi", "Arabic",
};

const std::array<const char*, 13>& Sources(int height) {
    return height == 14 ? kSources14 : kSources8;
}

// Characters that no font maps under the code point Cp437ToUnicode gives,
// looked up under a code point of the same picture instead.
struct StandIn {
    uint8_t byte;
    char32_t code;
};
constexpr std::array<StandIn, 2> kStandIns = {{
    {0x10, U'\u25B6'},  // the solid right-pointing triangle
    {0x11, U'\u25C0'},  // the solid left-pointing triangle
}};

// Glyphs drawn here because no console font has them right at that height:
// at 8 and 14 rows a few characters are in no font, and under several Greek
// letters and signs the 8-row fonts hold other characters' glyphs (Γ shows
// ├, π shows ≡, τ shows ⌠), as the 14-row fonts do under ⁿ (©). They follow
// the 16-row glyphs, fitted to the baseline and x-height of their
// neighbours; the integral halves keep their stems on the columns of │ so
// that they join it. These take precedence over every font.
struct HandDrawn {
    int height;
    uint8_t byte;
    std::array<uint8_t, 16> rows;
};
constexpr std::array<HandDrawn, 27> kHandDrawn = {{
    {8, 0x9E, {0xFC, 0x66, 0x7C, 0x64, 0x6F, 0x66, 0xF3, 0x00}},  // ₧
    {8, 0xA9, {0x00, 0x00, 0x00, 0xFE, 0xC0, 0xC0, 0x00, 0x00}},  // ⌐
    {8, 0xE0, {0x00, 0x00, 0x76, 0xDC, 0xC8, 0xDC, 0x76, 0x00}},  // α
    {8, 0xE2, {0xFE, 0x62, 0x60, 0x60, 0x60, 0x60, 0xF0, 0x00}},  // Γ
    {8, 0xE3, {0x00, 0x00, 0xFE, 0x6C, 0x6C, 0x6C, 0x6C, 0x00}},  // π
    {8, 0xE4, {0xFE, 0xC6, 0x60, 0x30, 0x60, 0xC6, 0xFE, 0x00}},  // Σ
    {8, 0xE5, {0x00, 0x00, 0x7E, 0xD8, 0xD8, 0xD8, 0x70, 0x00}},  // σ
    {8, 0xE7, {0x00, 0x00, 0x7E, 0x18, 0x18, 0x18, 0x0E, 0x00}},  // τ
    {8, 0xE8, {0x3C, 0x18, 0x7E, 0xDB, 0x7E, 0x18, 0x3C, 0x00}},  // Φ
    {8, 0xE9, {0x7C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0x7C, 0x00}},  // Θ
    {8, 0xEA, {0x7C, 0xC6, 0xC6, 0xC6, 0x6C, 0x6C, 0xEE, 0x00}},  // Ω
    {8, 0xEB, {0x3C, 0x60, 0x30, 0x7C, 0xC6, 0xC6, 0x7C, 0x00}},  // δ
    {8, 0xEC, {0x00, 0x00, 0x76, 0xDB, 0xDB, 0x6E, 0x00, 0x00}},  // ∞
    {8, 0xED, {0x00, 0x00, 0x6C, 0xD6, 0xD6, 0xD6, 0x7C, 0x10}},  // φ
    {8, 0xEE, {0x00, 0x00, 0x7C, 0xC0, 0x78, 0xC0, 0x7C, 0x00}},  // ε
    {8, 0xEF, {0x00, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0x00}},  // ∩
    {8, 0xF0, {0x00, 0xFE, 0x00, 0xFE, 0x00, 0xFE, 0x00, 0x00}},  // ≡
    {8, 0xF4, {0x0E, 0x1B, 0x1B, 0x18, 0x18, 0x18, 0x18, 0x18}},  // ⌠
    {8, 0xF5, {0x18, 0x18, 0x18, 0x18, 0x18, 0xD8, 0xD8, 0x70}},  // ⌡
    {8, 0xFB, {0x0F, 0x0C, 0x0C, 0x0C, 0xEC, 0x6C, 0x3C, 0x1C}},  // √
    {8, 0xFC, {0xB0, 0xD8, 0xD8, 0xD8, 0xD8, 0x00, 0x00, 0x00}},  // ⁿ
    {14, 0x9E, {0, 0, 0, 0xFC, 0x66, 0x66, 0x7C, 0x62, 0x66, 0x6F, 0x66, 0xF3, 0, 0}},  // ₧
    {14, 0xA9, {0, 0, 0, 0, 0, 0, 0, 0xFE, 0xC0, 0xC0, 0xC0, 0, 0, 0}},              // ⌐
    {14, 0xEC, {0, 0, 0, 0, 0, 0, 0x76, 0xDB, 0xDB, 0x6E, 0, 0, 0, 0}},              // ∞
    {14, 0xEF, {0, 0, 0, 0, 0, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0, 0}},     // ∩
    {14, 0xF0, {0, 0, 0, 0, 0xFE, 0, 0, 0xFE, 0, 0, 0xFE, 0, 0, 0}},                 // ≡
    {14, 0xFC, {0, 0, 0xB0, 0xD8, 0xD8, 0xD8, 0xD8, 0, 0, 0, 0, 0, 0, 0}},           // ⁿ
}};

using Glyph = std::vector<uint8_t>;

struct PsfFont {
    int height = 0;
    std::vector<Glyph> glyphs;
    std::map<char32_t, size_t> glyphOf;  // first glyph listed for a code point
};

std::optional<std::vector<uint8_t>> ReadGz(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> data;
    std::array<uint8_t, 65536> chunk{};
    int n = 0;
    while ((n = gzread(f, chunk.data(), chunk.size())) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
        if (data.size() > (16u << 20)) break;  // no console font is this big
    }
    gzclose(f);
    if (n < 0) return std::nullopt;
    return data;
}

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Glyphs and their Unicode table; only fonts 8 pixels wide are of use.
// Sequences (several code points drawn as one glyph) are skipped.
bool ParsePsf1(const std::vector<uint8_t>& d, PsfFont& font) {
    if (d.size() < 4) return false;
    int mode = d[2];
    font.height = d[3];
    size_t count = (mode & 1) ? 512 : 256;
    size_t tableAt = 4 + count * static_cast<size_t>(font.height);
    if (font.height == 0 || d.size() < tableAt || !(mode & 2)) return false;
    for (size_t i = 0; i < count; ++i) {
        auto begin = d.begin() + static_cast<long>(4 + i * font.height);
        font.glyphs.emplace_back(begin, begin + font.height);
    }
    size_t at = tableAt;
    for (size_t glyph = 0; glyph < count; ++glyph) {
        bool inSequence = false;
        while (at + 1 < d.size()) {
            char32_t code = d[at] | d[at + 1] << 8;
            at += 2;
            if (code == 0xFFFF) break;
            if (code == 0xFFFE) inSequence = true;
            else if (!inSequence) font.glyphOf.emplace(code, glyph);
        }
    }
    return true;
}

// Decodes one UTF-8 character at `at`; 0 for a broken one.
char32_t NextUtf8(const std::vector<uint8_t>& d, size_t& at) {
    uint8_t lead = d[at++];
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= d.size() || (d[at] & 0xC0) != 0x80) return 0;
        code = code << 6 | (d[at++] & 0x3F);
    }
    return code;
}

bool ParsePsf2(const std::vector<uint8_t>& d, PsfFont& font) {
    if (d.size() < 32) return false;
    uint32_t headerSize = Le32(d, 8), flags = Le32(d, 12), count = Le32(d, 16);
    uint32_t glyphSize = Le32(d, 20), height = Le32(d, 24), width = Le32(d, 28);
    if (width != 8 || glyphSize != height || height == 0 || height > 64 || count > 65536) return false;
    size_t tableAt = headerSize + static_cast<size_t>(count) * glyphSize;
    if (d.size() < tableAt || !(flags & 1)) return false;
    font.height = static_cast<int>(height);
    for (size_t i = 0; i < count; ++i) {
        auto begin = d.begin() + static_cast<long>(headerSize + i * glyphSize);
        font.glyphs.emplace_back(begin, begin + glyphSize);
    }
    size_t at = tableAt;
    for (size_t glyph = 0; glyph < count && at < d.size(); ++glyph) {
        bool inSequence = false;
        while (at < d.size()) {
            if (d[at] == 0xFF) { ++at; break; }
            if (d[at] == 0xFE) { ++at; inSequence = true; continue; }
            char32_t code = NextUtf8(d, at);
            if (!inSequence && code) font.glyphOf.emplace(code, glyph);
        }
    }
    return true;
}

std::optional<PsfFont> LoadFont(const std::string& path) {
    auto data = ReadGz(path);
    if (!data) return std::nullopt;
    PsfFont font;
    bool ok = false;
    if (data->size() >= 2 && (*data)[0] == 0x36 && (*data)[1] == 0x04) ok = ParsePsf1(*data, font);
    else if (data->size() >= 4 && Le32(*data, 0) == 0x864AB572) ok = ParsePsf2(*data, font);
    if (!ok) return std::nullopt;
    return font;
}

struct Family {
    std::string name;
    PsfFont font;
};

struct Pick {
    Glyph rows;
    std::string source;  // family it came from, or "hand-drawn"
};

std::optional<Pick> Find(const std::vector<Family>& families, char32_t code) {
    for (const Family& f : families) {
        auto it = f.font.glyphOf.find(code);
        if (it != f.font.glyphOf.end()) return Pick{f.font.glyphs[it->second], f.name};
    }
    return std::nullopt;
}

std::optional<Pick> PickGlyph(const std::vector<Family>& families, int height, uint8_t byte) {
    if (byte == 0x00 || byte == 0xFF) return Pick{Glyph(height, 0), "blank"};
    for (const HandDrawn& h : kHandDrawn) {
        if (h.height == height && h.byte == byte)
            return Pick{Glyph(h.rows.begin(), h.rows.begin() + height), "hand-drawn"};
    }
    if (auto p = Find(families, Cp437ToUnicode(byte))) return p;
    for (const StandIn& s : kStandIns) {
        if (s.byte != byte) continue;
        if (auto p = Find(families, s.code)) {
            p->source += " (stand-in character)";
            return p;
        }
    }
    return std::nullopt;
}

// --- Box drawing ---------------------------------------------------------
// Some fonts draw the characters that mix single and double lines in a
// thinner style than their own plain lines, so a frame built from them does
// not join up. Such glyphs are drawn here from the font's own lines, the way
// the PC's character sets build them.

// Each box-drawing character's arms: 0 none, 1 single line, 2 double line.
struct BoxChar {
    uint8_t byte;
    int up, down, left, right;
};
constexpr std::array<BoxChar, 40> kBoxChars = {{
    {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xB5, 1, 1, 2, 0}, {0xB6, 2, 2, 1, 0},
    {0xB7, 0, 2, 1, 0}, {0xB8, 0, 1, 2, 0}, {0xB9, 2, 2, 2, 0}, {0xBA, 2, 2, 0, 0},
    {0xBB, 0, 2, 2, 0}, {0xBC, 2, 0, 2, 0}, {0xBD, 2, 0, 1, 0}, {0xBE, 1, 0, 2, 0},
    {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1},
    {0xC3, 1, 1, 0, 1}, {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC6, 1, 1, 0, 2},
    {0xC7, 2, 2, 0, 1}, {0xC8, 2, 0, 0, 2}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 0, 2, 2},
    {0xCB, 0, 2, 2, 2}, {0xCC, 2, 2, 0, 2}, {0xCD, 0, 0, 2, 2}, {0xCE, 2, 2, 2, 2},
    {0xCF, 1, 0, 2, 2}, {0xD0, 2, 0, 1, 1}, {0xD1, 0, 1, 2, 2}, {0xD2, 0, 2, 1, 1},
    {0xD3, 2, 0, 0, 1}, {0xD4, 1, 0, 0, 2}, {0xD5, 0, 1, 0, 2}, {0xD6, 0, 2, 0, 1},
    {0xD7, 2, 2, 1, 1}, {0xD8, 1, 1, 2, 2}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
}};

struct Span {
    int first = 0, last = -1;  // inclusive
};

// Runs of set pixels along a row (columns) or down a column (rows).
std::vector<Span> Runs(const std::vector<bool>& set) {
    std::vector<Span> runs;
    for (int i = 0; i < static_cast<int>(set.size()); ++i) {
        if (!set[i]) continue;
        if (runs.empty() || runs.back().last != i - 1) runs.push_back({i, i});
        else runs.back().last = i;
    }
    return runs;
}

std::vector<bool> RowBits(const Glyph& g, int row) {
    std::vector<bool> bits(8);
    for (int c = 0; c < 8; ++c) bits[c] = g[row] & (0x80 >> c);
    return bits;
}

std::vector<bool> ColumnBits(const Glyph& g, int column) {
    std::vector<bool> bits(g.size());
    for (size_t r = 0; r < g.size(); ++r) bits[r] = g[r] & (0x80 >> column);
    return bits;
}

// Where a font's lines run: the columns of the single vertical stroke and of
// the two strokes of the double one, the rows of the single horizontal line
// and of the two of the double one.
struct BoxLines {
    Span single, left, right;     // columns
    Span middle, top, bottom;     // rows
};

std::optional<BoxLines> FindBoxLines(const std::vector<Glyph>& table) {
    auto v1 = Runs(RowBits(table[0xB3], 0)), v2 = Runs(RowBits(table[0xBA], 0));
    auto h1 = Runs(ColumnBits(table[0xC4], 0)), h2 = Runs(ColumnBits(table[0xCD], 0));
    if (v1.size() != 1 || v2.size() != 2 || h1.size() != 1 || h2.size() != 2) return std::nullopt;
    return BoxLines{v1[0], v2[0], v2[1], h1[0], h2[0], h2[1]};
}

// True when every arm of `box` meets the edge of the cell exactly where the
// plain line it continues does, and no other edge pixel is set.
bool Joins(const std::vector<Glyph>& table, const BoxChar& box) {
    const Glyph& g = table[box.byte];
    const Glyph* vertical[3] = {nullptr, &table[0xB3], &table[0xBA]};
    const Glyph* horizontal[3] = {nullptr, &table[0xC4], &table[0xCD]};
    int last = static_cast<int>(g.size()) - 1;
    auto edgeRow = [&](int arm, int row) { return arm ? (*vertical[arm])[row] : 0; };
    auto edgeColumn = [&](int arm, int column) {
        return arm ? ColumnBits(*horizontal[arm], column) : std::vector<bool>(g.size());
    };
    return g[0] == edgeRow(box.up, 0) && g[last] == edgeRow(box.down, last) &&
           ColumnBits(g, 0) == edgeColumn(box.left, 0) && ColumnBits(g, 7) == edgeColumn(box.right, 7);
}

Glyph ComposeBox(const BoxChar& box, const BoxLines& m, int height) {
    Glyph g(height, 0);
    int bottomRow = height - 1;
    auto across = [&](Span rows, int c0, int c1) {
        for (int r = rows.first; r <= rows.last; ++r)
            for (int c = c0; c <= c1; ++c) g[r] |= 0x80 >> c;
    };
    auto down = [&](Span columns, int r0, int r1) {
        for (int r = r0; r <= r1; ++r)
            for (int c = columns.first; c <= columns.last; ++c) g[r] |= 0x80 >> c;
    };
    int vertical = std::max(box.up, box.down), horizontal = std::max(box.left, box.right);
    if (vertical == 1 && horizontal == 1) {
        if (box.up) down(m.single, 0, m.middle.last);
        if (box.down) down(m.single, m.middle.first, bottomRow);
        if (box.left) across(m.middle, 0, m.single.last);
        if (box.right) across(m.middle, m.single.first, 7);
    } else if (vertical == 1) {
        // Double lines across a single stroke: a stroke that only leaves on one
        // side stops at the nearer line when the double line runs through, and
        // turns the corner at the farther line when it ends here.
        bool through = box.left && box.right;
        for (Span line : {m.top, m.bottom}) {
            if (box.left) across(line, 0, m.single.last);
            if (box.right) across(line, m.single.first, 7);
        }
        if (box.up && box.down) down(m.single, 0, bottomRow);
        else if (box.up) down(m.single, 0, through ? m.top.last : m.bottom.last);
        else down(m.single, through ? m.bottom.first : m.top.first, bottomRow);
    } else if (horizontal == 1) {
        // The same turned on its side: a single line against double strokes.
        bool through = box.up && box.down;
        for (Span stroke : {m.left, m.right}) {
            if (box.up) down(stroke, 0, m.middle.last);
            if (box.down) down(stroke, m.middle.first, bottomRow);
        }
        if (box.left && box.right) across(m.middle, 0, 7);
        else if (box.left) across(m.middle, 0, through ? m.left.last : m.right.last);
        else across(m.middle, through ? m.right.first : m.left.first, 7);
    } else {
        // Double against double: every line bends round the corner it faces,
        // leaving the channels between the strokes open.
        if (box.left) {
            across(m.top, 0, box.up ? m.left.last : m.right.last);
            across(m.bottom, 0, box.down ? m.left.last : m.right.last);
        }
        if (box.right) {
            across(m.top, box.up ? m.right.first : m.left.first, 7);
            across(m.bottom, box.down ? m.right.first : m.left.first, 7);
        }
        if (box.up) {
            down(m.left, 0, box.left ? m.top.last : m.bottom.last);
            down(m.right, 0, box.right ? m.top.last : m.bottom.last);
        }
        if (box.down) {
            down(m.left, box.left ? m.bottom.first : m.top.first, bottomRow);
            down(m.right, box.right ? m.bottom.first : m.top.first, bottomRow);
        }
    }
    return g;
}

// Replaces the box-drawing glyphs that would not join up; false when the
// font's own lines cannot be made out.
bool RepairBoxDrawing(std::vector<Glyph>& table, int height) {
    auto lines = FindBoxLines(table);
    if (!lines) {
        std::fprintf(stderr, "8 x %d: the plain box-drawing lines are not single and double lines\n", height);
        return false;
    }
    for (const BoxChar& box : kBoxChars) {
        if (Joins(table, box)) continue;
        table[box.byte] = ComposeBox(box, *lines, height);
        std::fprintf(stderr, "8 x %d: 0x%02X drawn from the font's own lines\n", height, box.byte);
        if (!Joins(table, box)) return false;
    }
    return true;
}

// True when no two characters other than the blanks share a glyph.
bool AllDistinct(const std::vector<Glyph>& table, int height) {
    std::map<Glyph, int> seen;
    bool ok = true;
    for (int b = 1; b < 255; ++b) {
        if (b == 0x20) continue;
        auto [it, fresh] = seen.emplace(table[b], b);
        if (!fresh) {
            std::fprintf(stderr, "8 x %d: 0x%02X and 0x%02X have the same glyph\n", height, it->second, b);
            ok = false;
        }
    }
    return ok;
}

std::string Hex(unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", value);
    return buf;
}

// The comment after a glyph: its code and, where printable, the character.
std::string Label(uint8_t byte) {
    std::string label = Hex(byte);
    if (byte == '\\') return label + " backslash";  // a line comment must not end in one
    if (byte != 0x00 && byte != 0x20 && byte != 0xFF) {
        label += ' ';
        AppendUtf8(label, Cp437ToUnicode(byte));
    }
    return label;
}

void WriteTable(FILE* out, int height, const std::vector<Glyph>& glyphs) {
    std::fprintf(out, "\nconst uint8_t kRomFont%d[256][%d] = {\n", height, height);
    for (int b = 0; b < 256; ++b) {
        std::string line = "    {";
        for (int r = 0; r < height; ++r) line += (r ? ", " : "") + Hex(glyphs[b][r]);
        std::fprintf(out, "%s},  // %s\n", line.c_str(), Label(static_cast<uint8_t>(b)).c_str());
    }
    std::fprintf(out, "};\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp [FONT-DIRECTORY]\n", argv[0]);
        return 2;
    }
    std::string dir = argc == 3 ? argv[2] : "/usr/share/consolefonts";
    std::array<std::vector<Glyph>, kHeights.size()> tables;
    bool complete = true;
    for (size_t h = 0; h < kHeights.size(); ++h) {
        int height = kHeights[h];
        std::vector<Family> families;
        for (const char* name : Sources(height)) {
            std::string path = dir + "/" + name + "-VGA" + std::to_string(height) + ".psf.gz";
            auto font = LoadFont(path);
            if (!font || font->height != height) {
                std::fprintf(stderr, "skipped %s (missing or not an 8 x %d font)\n", path.c_str(), height);
                continue;
            }
            families.push_back({name, std::move(*font)});
        }
        for (int b = 0; b < 256; ++b) {
            auto pick = PickGlyph(families, height, static_cast<uint8_t>(b));
            if (!pick) {
                std::fprintf(stderr, "8 x %d: no glyph for %s\n", height, Label(b).c_str());
                complete = false;
                pick = Pick{Glyph(height, 0), "none"};
            } else if (families.empty() || pick->source != families.front().name) {
                std::fprintf(stderr, "8 x %d: %s from %s\n", height, Label(b).c_str(), pick->source.c_str());
            }
            tables[h].push_back(pick->rows);
        }
        if (complete && !RepairBoxDrawing(tables[h], height)) complete = false;
        if (complete && !AllDistinct(tables[h], height)) complete = false;
    }
    if (!complete) return 1;

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// The adapter's ROM fonts in code page 437, one glyph per line, top row\n"
                 "// first, bit 7 the leftmost pixel. Made by tools/make_rom_fonts.cpp from the\n"
                 "// public-domain VGA console fonts of console-setup-linux; do not edit by hand.\n"
                 "#include \"machine/rom_font_data.h\"\n");
    for (size_t h = 0; h < kHeights.size(); ++h) WriteTable(out, kHeights[h], tables[h]);
    return std::fclose(out) == 0 ? 0 : 1;
}
