#ifdef KALDER_WITH_SDL

#include "hosts/sdl/sharp_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// How much of the output each mode pixel covers: a pure output pixel
// counts whole, a blended one splits by its weight.
std::vector<double> Coverage(const std::vector<ScaleTap>& taps, int src) {
    std::vector<double> cover(static_cast<size_t>(src), 0.0);
    for (const ScaleTap& t : taps) {
        cover[static_cast<size_t>(t.first)] += 1.0 - t.weight / 256.0;
        cover[static_cast<size_t>(t.second)] += t.weight / 256.0;
    }
    return cover;
}

// Every mode size against output sizes from 1x to 4x, fractional factors
// included: edges one output pixel wide at most, mode pixels evenly wide.
TEST(SharpTaps, EveryEdgeIsOnePixelAndEveryPixelEvenlyWide) {
    for (int src : {200, 320, 348, 350, 480, 640, 720}) {
        for (int dst = src; dst <= 4 * src; dst += 3) {
            const std::vector<ScaleTap> taps = SharpTaps(src, dst);
            ASSERT_EQ(taps.size(), static_cast<size_t>(dst));
            const std::string label = std::to_string(src) + " -> " + std::to_string(dst);
            std::vector<int> blendsAtEdge(static_cast<size_t>(src), 0);
            int previous = 0;
            for (const ScaleTap& t : taps) {
                ASSERT_GE(t.first, previous) << label;
                ASSERT_LT(t.weight, 256u) << label;
                if (t.weight == 0) {
                    ASSERT_EQ(t.second, t.first) << label;
                } else {
                    ASSERT_EQ(t.second, t.first + 1) << label << ": a blend of neighbours only";
                    ++blendsAtEdge[static_cast<size_t>(t.first)];
                }
                previous = t.first;
            }
            EXPECT_LE(*std::max_element(blendsAtEdge.begin(), blendsAtEdge.end()), 1) << label;
            const double factor = static_cast<double>(dst) / src;
            const std::vector<double> cover = Coverage(taps, src);
            // Within a third of an output pixel of its share (nearest-
            // neighbour is off by up to a whole one). The first and last
            // pixel lose half a grown pixel to the edge of the picture.
            for (size_t i = 1; i + 1 < cover.size(); ++i) {
                ASSERT_NEAR(cover[i], factor, 0.34) << label << ", mode pixel " << i;
            }
        }
    }
}

TEST(SharpTaps, WholeFactorsAreNearestNeighbour) {
    for (int factor = 1; factor <= 6; ++factor) {
        const std::vector<ScaleTap> taps = SharpTaps(350, 350 * factor);
        for (size_t i = 0; i < taps.size(); ++i) {
            ASSERT_EQ(taps[i].weight, 0u) << factor << "x, output pixel " << i;
            ASSERT_EQ(taps[i].first, static_cast<int>(i) / factor) << factor << "x, output pixel " << i;
        }
    }
}

// A colour per index with distinct channels, so a swapped channel or a
// pixel taken from the wrong neighbour shows.
Frame StripesFrame(int w, int h) {
    Frame f;
    f.width = w;
    f.height = h;
    f.colorCount = 256;
    for (int i = 0; i < 256; ++i) {
        f.colors[static_cast<size_t>(i)] = Rgb888{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                                  static_cast<uint8_t>((i * 37) & 255)};
    }
    f.pixels.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // 1-pixel vertical lines: white and black columns in the top
            // half; below, one colour per row.
            f.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(y < h / 2 ? (x % 2 ? 255 : 0) : y % 200);
        }
    }
    return f;
}

uint32_t Argb(const Frame& f, int index) {
    const Rgb888 c = f.colors[static_cast<size_t>(index)];
    return 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

TEST(SharpScaler, OnePixelLinesAt960x720AreEvenlyWide) {
    const Frame f = StripesFrame(640, 350);
    std::vector<uint32_t> out(960 * 720, 0);
    SharpScaler scaler;
    scaler.Scale(f, 960, 720, out.data(), 960 * 4);
    // Across: 1.5 output columns per line, as one pure column and half of
    // a blended one on each side; nearest-neighbour would give 2, 1, 2, 1.
    const uint32_t white = Argb(f, 255), black = Argb(f, 0);
    const uint32_t* row = out.data() + 10 * 960;
    int pure = 0, blended = 0;
    for (int x = 0; x < 960; ++x) {
        if (row[x] == white || row[x] == black) {
            ++pure;
            if (x > 0) {
                EXPECT_FALSE(row[x - 1] == row[x]) << "two pure columns of one line at " << x;
            }
        } else {
            ++blended;
            const uint32_t r = (row[x] >> 16) & 255;
            EXPECT_NEAR(r, 128, 2) << "an edge is half of each line, column " << x;
        }
    }
    EXPECT_EQ(pure, 640);
    EXPECT_EQ(blended, 320);
    // Down: every output row below is one mode row's colour or a blend of
    // two neighbouring rows, and every mode row keeps at least one pure row.
    std::vector<int> pureRows(350, 0);
    for (int y = 360; y < 720; ++y) {
        const uint32_t p = out[static_cast<size_t>(y) * 960 + 7];
        for (int x = 0; x < 960; ++x) {
            ASSERT_EQ(out[static_cast<size_t>(y) * 960 + x], p) << "row " << y;
        }
        int match = -1;
        for (int m = 175; m < 350; ++m) {
            if (Argb(f, m % 200) == p) match = m;
        }
        if (match >= 0) ++pureRows[static_cast<size_t>(match)];
    }
    for (int m = 176; m < 349; ++m) {
        EXPECT_GE(pureRows[static_cast<size_t>(m)], 1) << "mode row " << m;
        EXPECT_LE(pureRows[static_cast<size_t>(m)], 2) << "mode row " << m;
    }
}

TEST(SharpScaler, BlendsEachChannelAndStaysOpaque) {
    Frame f;
    f.width = 2;
    f.height = 1;
    f.colorCount = 16;
    f.colors[1] = Rgb888{255, 0, 40};
    f.colors[2] = Rgb888{0, 200, 240};
    f.pixels = {1, 2};
    std::vector<uint32_t> out(3, 0);
    SharpScaler scaler;
    scaler.Scale(f, 3, 1, out.data(), 3 * 4);  // 1.5x: pure, half and half, pure
    EXPECT_EQ(out[0], 0xFFFF0028u);
    EXPECT_EQ(out[2], 0xFF00C8F0u);
    EXPECT_EQ(out[1] >> 24, 0xFFu);
    EXPECT_NEAR((out[1] >> 16) & 255, 128, 1);
    EXPECT_NEAR((out[1] >> 8) & 255, 100, 1);
    EXPECT_NEAR(out[1] & 255, 140, 1);
}

TEST(SharpScaler, ANewSizeRebuildsItsTables) {
    const Frame f = StripesFrame(320, 200);
    SharpScaler scaler;
    std::vector<uint32_t> big(960 * 600), small(640 * 400);
    scaler.Scale(f, 960, 600, big.data(), 960 * 4);
    scaler.Scale(f, 640, 400, small.data(), 640 * 4);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(small[static_cast<size_t>(y) * 640 + x],
                      Argb(f, f.pixels[static_cast<size_t>(y / 2) * 320 + x / 2]))
                << x << "," << y;
        }
    }
}

}  // namespace

#endif  // KALDER_WITH_SDL
