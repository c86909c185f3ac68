// The packed image format: exact bytes per mode, round trips with the
// truncated row widths callers use, clipping, buffer bounds, mirrored puts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "draw_test_support.h"
#include "gfx/image.h"

using drawtest::CountColor;
using drawtest::StartMode;

namespace {

// Resets the machine to the given adapter before the mode is set, since the modes on offer depend
// on the hardware. A failed ASSERT here returns only from this helper, so the calling test runs
// on, in the wrong mode.
void StartModeOn(AdapterKind kind, int mode) {
    MachineOptions options;
    options.adapter = kind;
    GfxReset(options);
    GfxSetMode(mode);
    ASSERT_EQ(GfxGetMode(), mode);
}

void PutPixel(int x, int y, int color) {
    GfxSetColor(color);
    GfxPoint(x, y);
}

// The test walks pixels and bytes separately, so the pixel count must equal the bytes times the
// mode's pixels per byte.
struct PackCase {
    const char* name;
    int mode;
    std::vector<int> pixels;     // one row, left to right
    std::vector<uint8_t> bytes;  // its packed form
};

// In the first row the pixels 1,0,1,1,0,0,0,1 read as binary 10110001, which is 0xB1. In mode 4
// the pixels 3,2,1,0 become the bit pairs 11 10 01 00, or 0xE4. Mode 17 spends four bits on each
// pixel although it has two colours, so 1,0 gives 0x10.
const PackCase kPacking[] = {
    {"two colours, eight per byte", 6, {1, 0, 1, 1, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0}, {0xB1, 0x7E}},
    {"four colours, four per byte", 4, {3, 2, 1, 0, 0, 1, 2, 3}, {0xE4, 0x1B}},
    {"sixteen colours, two per byte", 16, {0xA, 0x5, 0x3, 0xC}, {0xA5, 0x3C}},
    {"two colours in a sixteen-colour layout", 17, {1, 0, 0, 1}, {0x10, 0x01}},
    {"256 colours, one per byte", 19, {200, 7, 0, 255}, {200, 7, 0, 255}},
};

TEST(GfxImage, PacksPixelsLeftmostInTheHighBits) {
    for (const PackCase& t : kPacking) {
        SCOPED_TRACE(t.name);
        StartMode(t.mode);
        for (size_t i = 0; i < t.pixels.size(); ++i) PutPixel(40 + static_cast<int>(i), 9, t.pixels[i]);
        // The filler 0x5A occurs in none of the expected rows, so a byte the get fails to write
        // makes the comparison fail.
        std::vector<uint8_t> buffer(t.bytes.size(), 0x5A);
        GfxMove(40, 9);
        GfxGetImage(buffer, static_cast<int>(buffer.size()), 1);
        EXPECT_EQ(buffer, t.bytes);

        // And back: the same bytes put elsewhere give the same pixels.
        GfxMove(100, 30);
        GfxPutImage(t.bytes, static_cast<int>(t.bytes.size()), 1);
        for (size_t i = 0; i < t.pixels.size(); ++i)
            EXPECT_EQ(GfxGetPixel(100 + static_cast<int>(i), 30), t.pixels[i]) << "pixel " << i;
    }
}

TEST(GfxImage, SizeHoldsWholeRowsOfTheMode) {
    struct Case {
        int mode, width, height;
        long size;
    };
    // Partial bytes round up: 13 pixels at eight per byte need 2 bytes, and two rows make 4. A
    // zero width or a negative height gives 0. The last case must be multiplied in long, because
    // the product of two INT_MAX does not fit an int.
    for (Case c : {Case{6, 13, 2, 4}, Case{6, 16, 2, 4}, Case{4, 13, 3, 12}, Case{16, 13, 1, 7}, Case{19, 13, 2, 26},
                   Case{27, 1024, 768, 1024L * 768}, Case{6, 0, 5, 0}, Case{6, 5, -1, 0}, Case{19, INT_MAX, INT_MAX,
                   static_cast<long>(INT_MAX) * INT_MAX}}) {
        StartMode(c.mode);
        EXPECT_EQ(GfxImageSize(c.width, c.height), c.size) << "mode " << c.mode << " " << c.width << " x " << c.height;
    }
}

struct RoundTrip {
    int mode;
    AdapterKind kind;
    int width;  // row width in bytes is width / pixels-per-byte, truncated
};

const RoundTrip kRoundTrips[] = {
    {6, AdapterKind::Svga, 13},   // 1 byte: 8 of 13 pixels
    {4, AdapterKind::Svga, 13},   // 3 bytes: 12 pixels
    {16, AdapterKind::Svga, 13},  // 6 bytes: 12 pixels
    {19, AdapterKind::Svga, 13},  // all 13
    {11, AdapterKind::Hercules, 90},  // a puzzle piece there: 11 bytes, 88 pixels
};

TEST(GfxImage, RoundTripKeepsTheRowWidthThatWasAskedFor) {
    for (const RoundTrip& t : kRoundTrips) {
        SCOPED_TRACE(testing::Message() << "mode " << t.mode);
        StartModeOn(t.kind, t.mode);
        // Read after the mode is set, because the packing and the colour count belong to the
        // current mode.
        const int perByte = Pc().adapter.info->pixelsPerByte;
        // Works as a mask because the colour counts are powers of two. XOR with it flips every bit
        // of a colour, so the result always differs from the original.
        const int mask = Pc().adapter.info->colors - 1;
        // Integer division drops the partial byte: in mode 6, 13 / 8 is 1 byte, so only 8 pixels
        // are copied.
        const int height = 5, rowBytes = t.width / perByte, copied = rowBytes * perByte;
        const int srcX = 21, srcY = 30, dstX = 200, dstY = 100;  // top-left corners
        // The + 50 keeps the sum positive for the border cells: at column -1, row -1 it is -7 - 3
        // + 0 + 50 = 40. Without it % could give a negative colour.
        auto source = [&](int c, int r) { return (c * 7 + r * 3 + (c + 3) / 3 + 50) % (mask + 1); };

        for (int r = 0; r < height; ++r)
            for (int c = 0; c < t.width; ++c) PutPixel(srcX + c, srcY + r, source(c, r));
        // Around and under the destination, the complement of what the
        // image holds there: any wrong write shows.
        for (int r = -1; r <= height; ++r)
            for (int c = -1; c <= t.width; ++c) PutPixel(dstX + c, dstY + r, mask ^ source(c, r));

        // GfxImageSize rounds rows up while the calls below use the truncated width, so there may
        // be room to spare: in mode 6 there are 10 bytes, of which 5 are used.
        std::vector<uint8_t> buffer(static_cast<size_t>(GfxImageSize(t.width, height)));
        GfxMove(srcX, srcY + height - 1);  // lower-left corner
        GfxGetImage(buffer, rowBytes, height);
        GfxMove(dstX, dstY + height - 1);
        GfxPutImage(buffer, rowBytes, height);

        for (int r = -1; r <= height; ++r) {
            for (int c = -1; c <= t.width; ++c) {
                // Columns from copied up to the asked width count as outside. In mode 6 columns 8
                // to 12 must still show the complement.
                bool inImage = r >= 0 && r < height && c >= 0 && c < copied;
                int expected = inImage ? source(c, r) : mask ^ source(c, r);
                ASSERT_EQ(GfxGetPixel(dstX + c, dstY + r), expected) << "column " << c << " row " << r;
            }
        }
    }
}

TEST(GfxImage, OffScreenPixelsReadAsZeroAndAreNotWritten) {
    StartMode(19);
    GfxSetColor(50);
    GfxFillRect(0, 319, 0, 199);
    // Rows -1..2 and columns -3..2.
    std::vector<uint8_t> buffer(24, 0xEE);
    // The cursor is the lower-left corner, so four rows ending at y = 2 begin at y = -1.
    GfxMove(-3, 2);
    GfxGetImage(buffer, 6, 4);
    const std::vector<uint8_t> expected = {
        0, 0, 0, 0,  0,  0,   //
        0, 0, 0, 50, 50, 50,  //
        0, 0, 0, 50, 50, 50,  //
        0, 0, 0, 50, 50, 50,
    };
    EXPECT_EQ(buffer, expected);

    std::vector<uint8_t> ink(24, 9);
    GfxMove(-3, 2);
    GfxPutImage(ink, 6, 4);
    GfxMove(318, 199);
    GfxPutImage(ink, 6, 4);
    // The first put leaves columns 0..2 of rows 0..2 on the screen, 9 pixels. The second leaves
    // columns 318 and 319 of rows 196..199, 8 pixels.
    EXPECT_EQ(CountColor(9), 3 * 3 + 2 * 4);
    EXPECT_EQ(GfxGetPixel(2, 2), 9);
    EXPECT_EQ(GfxGetPixel(3, 2), 50);
    EXPECT_EQ(GfxGetPixel(318, 196), 9);
    EXPECT_EQ(GfxGetPixel(317, 199), 50);
}

TEST(GfxImage, NeverGoesBeyondTheBufferGiven) {
    StartMode(16);
    GfxSetColor(6);
    GfxFillRect(0, 639, 0, 349);
    // 4 bytes by 3 rows would need 12 bytes; the span holds 7.
    std::vector<uint8_t> storage(12, 0xEE);
    GfxMove(10, 12);
    GfxGetImage(std::span<uint8_t>(storage).first(7), 4, 3);
    // Colour 6 in both halves of a byte is 0x66. The 7 bytes are one row of 4 and the first 3 of
    // the next.
    EXPECT_EQ(std::vector<uint8_t>(storage.begin(), storage.begin() + 7), std::vector<uint8_t>(7, 0x66));
    EXPECT_EQ(std::vector<uint8_t>(storage.begin() + 7, storage.end()), std::vector<uint8_t>(5, 0xEE));

    // Putting from 7 bytes: row 10 whole (8 pixels), row 11 the first 6.
    GfxErase();
    std::vector<uint8_t> exact(7, 0x99);  // exactly sized so a read past it is caught
    GfxMove(10, 12);
    GfxPutImage(exact, 4, 3);
    EXPECT_EQ(CountColor(9), 8 + 6);
    EXPECT_EQ(GfxGetPixel(15, 11), 9);
    EXPECT_EQ(GfxGetPixel(16, 11), 0);
    EXPECT_EQ(GfxGetPixel(10, 12), 0);
}

TEST(GfxImage, AbsurdSizesAndPositionsAreHarmless) {
    StartMode(19);
    std::vector<uint8_t> buffer(16, 0xEE);
    struct Case {
        int x, y, rowBytes, height;
    };
    // These push the corner arithmetic past int: a four-row image at y = INT_MIN would start above
    // the lowest int. With y and height both INT_MAX the top row is 1, so part of that image is on
    // the screen.
    for (Case c : {Case{0, 0, INT_MAX, INT_MAX}, Case{INT_MIN, INT_MIN, 4, 4}, Case{INT_MAX, INT_MAX, INT_MAX, 2},
                   Case{5, INT_MAX, 4, INT_MAX}, Case{5, 5, -4, 2}, Case{5, 5, 4, INT_MIN}}) {
        // Nothing is compared in this loop; it passes when every call returns.
        GfxMove(c.x, c.y);
        GfxGetImage(buffer, c.rowBytes, c.height);
        GfxPutImage(buffer, c.rowBytes, c.height);
        GfxPutImageMirrored(buffer, c.rowBytes, c.height);
    }
    // Empty sizes leave the buffer alone.
    std::vector<uint8_t> untouched(4, 0xEE);
    GfxGetImage(untouched, 0, 3);
    GfxGetImage(untouched, 2, -1);
    EXPECT_EQ(untouched, std::vector<uint8_t>(4, 0xEE));
}

struct MirrorCase {
    const char* name;
    int mode;
    std::vector<uint8_t> bytes;  // two rows
    int rowBytes;
    std::vector<int> plainTop, plainBottom, mirroredTop, mirroredBottom;  // B = background
};

// No colour is negative, so -1 can stand in the expected rows for a pixel that must keep its
// background.
constexpr int B = -1;

// Bytes 0x12 0x30 hold the pixels 1,2,3,0. Reversed they are 0,3,2,1, and the 0 is not drawn,
// hence B,3,2,1. A plain put keeps the order and does write its zeros.
const MirrorCase kMirrors[] = {
    {"256 colours", 19, {1, 2, 3, 0, 5, 0, 0, 7, 8, 9}, 5,
     {1, 2, 3, 0, 5}, {0, 0, 7, 8, 9},
     {5, B, 3, 2, 1}, {9, 8, 7, B, B}},
    {"16 colours", 16, {0x12, 0x30, 0x0A, 0xB0}, 2,
     {1, 2, 3, 0}, {0, 10, 11, 0},
     {B, 3, 2, 1}, {B, 11, 10, B}},
    {"2 colours", 6, {0b10010000, 0b01100001}, 1,
     {1, 0, 0, 1, 0, 0, 0, 0}, {0, 1, 1, 0, 0, 0, 0, 1},
     {B, B, B, B, 1, B, B, 1}, {1, B, B, B, B, 1, 1, B}},
};

TEST(GfxImage, MirroredPutReversesRowsAndLetsColourZeroShowThrough) {
    for (const MirrorCase& t : kMirrors) {
        SCOPED_TRACE(t.name);
        for (bool mirrored : {false, true}) {
            // Each pass starts the mode again, so the mirrored put is not judged on pixels left by
            // the plain one.
            StartMode(t.mode);
            // Two colours leave no spare one: alternate the background so
            // that a written 0 or 1 shows wherever it does not belong.
            auto background = [&](int x) { return t.mode == 6 ? x % 2 : 4; };
            for (int x = 0; x <= 100; ++x) {
                GfxSetColor(background(x));
                GfxFillRect(x, x, 0, 100);
            }
            GfxMove(10, 21);  // rows 20 and 21
            if (mirrored) {
                GfxPutImageMirrored(t.bytes, t.rowBytes, 2);
            } else {
                GfxPutImage(t.bytes, t.rowBytes, 2);
            }
            const auto& top = mirrored ? t.mirroredTop : t.plainTop;
            const auto& bottom = mirrored ? t.mirroredBottom : t.plainBottom;
            for (size_t i = 0; i < top.size(); ++i) {
                int x = 10 + static_cast<int>(i);
                // The plain rows contain no B, so there a 0 must really have been written over the
                // background.
                EXPECT_EQ(GfxGetPixel(x, 20), top[i] == B ? background(x) : top[i]) << "top " << i << " mirrored " << mirrored;
                EXPECT_EQ(GfxGetPixel(x, 21), bottom[i] == B ? background(x) : bottom[i]) << "bottom " << i;
            }
            int after = 10 + static_cast<int>(top.size());
            EXPECT_EQ(GfxGetPixel(after, 20), background(after)) << "nothing beyond the row";
            EXPECT_EQ(GfxGetPixel(9, 20), background(9)) << "nothing before the row";
        }
    }
}

TEST(GfxImage, PutsTouchTheScreenOnlyWhenOnIt) {
    StartMode(16);
    std::vector<uint8_t> bytes(8, 0x77);
    // Taken after the mode is set, so that only changes made by the puts are counted.
    uint64_t before = Pc().adapter.generation;
    GfxMove(5, 5);
    GfxPutImage(bytes, 4, 2);
    EXPECT_EQ(Pc().adapter.generation, before + 1);
    // From here on drawing goes to page 1, which is not the one displayed, so neither put may
    // advance the counter.
    GfxSetPage(1);
    GfxPutImage(bytes, 4, 2);
    GfxPutImageMirrored(bytes, 4, 2);
    EXPECT_EQ(Pc().adapter.generation, before + 1);
    // Reads page 1, which shows that the image was stored there although the counter stood still.
    EXPECT_EQ(GfxGetPixel(5, 5), 7);
}

}  // namespace
