// Shared by the picture tests: the fixtures, their reference pixels written
// by tests/fixtures/pictures/make_pictures.py, and a screen check against
// them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "gfx/picture.h"
#include "gfx/palette.h"
#include "gfx/picture_frame.h"
#include "machine/machine.h"

namespace picturetest {

inline std::string FixturePath(const std::string& name) {
    return std::string(KALDER_FIXTURES_DIR) + "/pictures/" + name;
}

inline std::vector<uint8_t> FixtureBytes(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the reference decoder saw: `cells` holds "RRGGBB" or "-" (kind rgb)
// or a hex index (kind index), row by row.
struct Reference {
    int width = 0, height = 0, x = 0, y = 0;
    bool indices = false;
    std::vector<std::string> cells;
    const std::string& At(int col, int row) const { return cells[static_cast<size_t>(row * width + col)]; }
};

inline Reference LoadReference(const std::string& name) {
    std::ifstream in(FixturePath(name + ".ref"));
    Reference r;
    std::string word, kind;
    in >> word;
    EXPECT_EQ(word, "kalder-picture-reference") << name;
    in >> word >> r.width >> r.height >> word >> r.x >> r.y >> word >> kind;
    r.indices = kind == "index";
    for (std::string cell; in >> cell;) r.cells.push_back(cell);
    EXPECT_EQ(r.cells.size(), static_cast<size_t>(r.width * r.height)) << name;
    return r;
}

// The colour the mode shows for a reference colour: 6 bits a component in
// the VGA modes.
inline Rgb888 AsShownInVga(const std::string& hex) {
    unsigned v = std::stoul(hex, nullptr, 16);
    Rgb666 c{static_cast<uint8_t>((v >> 18) & 63), static_cast<uint8_t>((v >> 10) & 63),
             static_cast<uint8_t>((v >> 2) & 63)};
    return ToRgb888(c);
}

// Fills the page with `background`, to tell drawn pixels from the rest.
inline void FillPage(int background) {
    GfxSetColor(background);
    GfxFillRect(0, GfxGetMaxX(), 0, GfxGetMaxY());
}

// Compares the whole page of a VGA mode with the reference placed at
// (x, y): the picture's pixels where they land on the page, `background`
// everywhere else and under transparent pixels. Returns the number of
// mismatches (and reports the first few).
inline int CompareWithReference(const Reference& r, int x, int y, int background) {
    const std::array<Rgb888, 256> screen = AdapterScreenColors(Pc().adapter);
    int bad = 0;
    for (int py = 0; py <= GfxGetMaxY(); ++py) {
        for (int px = 0; px <= GfxGetMaxX(); ++px) {
            int col = px - x, row = py - y;
            bool inside = col >= 0 && row >= 0 && col < r.width && row < r.height;
            std::string want = inside ? r.At(col, row) : "-";
            bool ok;
            if (want == "-") ok = GfxGetPixel(px, py) == background;
            else if (r.indices) ok = GfxGetPixel(px, py) == static_cast<int>(std::stoul(want, nullptr, 16));
            else ok = screen[static_cast<size_t>(GfxGetPixel(px, py))] == AsShownInVga(want);
            if (!ok && ++bad <= 3)
                ADD_FAILURE() << "pixel " << px << "," << py << " (picture " << col << "," << row << ") wants " << want
                              << ", page has index " << GfxGetPixel(px, py);
        }
    }
    return bad;
}

// The colour of the page around the pictures.
inline constexpr int kBackground = 250;

// The 640 x 480 mode for whole pictures; the small 320 x 200 one where
// only the edges matter.
inline void StartVga256(int mode = 25) {
    drawtest::StartMode(mode);
    ASSERT_EQ(GfxGetMode(), mode);
    FillPage(kBackground);
}

using ShowPictureFile = int (*)(const std::string& name, int flags);

// The fixture `name` + `extension` shown at the place its file stores,
// compared with the reference over the whole page.
inline void ExpectShownAtItsOwnPlace(const std::string& name, const char* extension, ShowPictureFile show) {
    SCOPED_TRACE(name);
    StartVga256();
    Reference r = LoadReference(name);
    EXPECT_EQ(show(FixturePath(name + extension), 0), kPictureShown);
    EXPECT_EQ(CompareWithReference(r, r.x, r.y, kBackground), 0);
}

// The same with its upper-left corner at the graphics cursor, put at each
// of `places` in the 320 x 200 mode, so that the picture is clipped there.
inline void ExpectShownAtTheCursor(const std::string& name, const char* extension, ShowPictureFile show,
                                   const std::vector<std::array<int, 2>>& places) {
    Reference r = LoadReference(name);
    for (const auto& p : places) {
        SCOPED_TRACE(name + " at " + std::to_string(p[0]) + "," + std::to_string(p[1]));
        StartVga256(19);
        GfxMove(p[0], p[1]);
        EXPECT_EQ(show(FixturePath(name + extension), kPictureAtCursor), kPictureShown);
        EXPECT_EQ(CompareWithReference(r, p[0], p[1], kBackground), 0);
    }
}

// A little-endian 16-bit word of a picture file.
inline void SetWord(std::vector<uint8_t>& f, size_t at, int v) {
    f[at] = static_cast<uint8_t>(v);
    f[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A damaged file: a fixture (nullptr: one made by the test) and the harm done to it.
struct Damage {
    const char* what;
    const char* fixture;
    std::function<void(std::vector<uint8_t>&)> change;
};

// A copy of the page, to check that a failed picture drew nothing.
inline std::vector<uint8_t> PageCopy() {
    const uint8_t* p = AdapterPage(Pc().adapter, 0);
    return {p, p + static_cast<size_t>(Pc().adapter.width) * static_cast<size_t>(Pc().adapter.height)};
}

}  // namespace picturetest
