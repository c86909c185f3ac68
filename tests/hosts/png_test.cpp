/*
 * Writes indexed frames to PNG files and reads them back, so that indices, palette and size are
 * compared after a real trip through the disk. TestFrame makes the input, TempDir holds the files,
 * and WriteIndexedPng and ReadIndexedPng return false on failure. SaveScreenshot adds the choice
 * of a name: it picks a free number in a folder and returns the path it wrote.
 */
#include <gtest/gtest.h>

#include "hosts/png_writer.h"
#include "hosts/screenshot.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace {

// A frame whose every colour is distinct in each channel, so that a swapped
// channel or a shifted palette entry shows.
Frame TestFrame(int width, int height, int colorCount) {
    Frame f;
    f.width = width;
    f.height = height;
    f.colorCount = colorCount;
    for (int i = 0; i < 256; ++i) {
        // i * 7 wraps in a byte but still gives 256 different values, since 7 and 256 share no
        // factor.
        f.colors[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                            static_cast<uint8_t>(i * 7)};
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) f.pixels.push_back(static_cast<uint8_t>((x * 3 + y * 5) % colorCount));
    }
    return f;
}

TEST(IndexedPng, RoundTripKeepsIndicesAndPalette) {
    TempDir dir;
    // These are the palette sizes that PNG index depths of 1, 2, 4 and 8 bits can address. At 1
    // bit, 37 pixels take 5 bytes with 3 bits over.
    for (int colors : {2, 4, 16, 256}) {
        SCOPED_TRACE(colors);
        const Frame frame = TestFrame(37, 11, colors);  // odd width: no row padding hides a fault
        std::string error;
        const std::string path = dir.File("f" + std::to_string(colors) + ".png");
        ASSERT_TRUE(WriteIndexedPng(path, frame, error)) << error;
        PngImage png;
        ASSERT_TRUE(ReadIndexedPng(path, png, error)) << error;
        EXPECT_EQ(png.width, 37);
        EXPECT_EQ(png.height, 11);
        EXPECT_EQ(png.indices, frame.pixels);
        ASSERT_EQ(png.palette.size(), static_cast<size_t>(colors));
        for (int i = 0; i < colors; ++i) EXPECT_EQ(png.palette[static_cast<size_t>(i)], frame.colors[static_cast<size_t>(i)]);
        EXPECT_EQ(ColorAt(png, 36, 10), frame.colors[frame.pixels.back()]);
    }
}

TEST(IndexedPng, PaletteGrowsToCoverEveryIndexUsed) {
    TempDir dir;
    Frame frame = TestFrame(4, 2, 2);
    // Index 9 needs entries 0 to 9, hence the palette of 10 below although colorCount is 2.
    frame.pixels[3] = 9;  // beyond colorCount: the file must still be valid
    std::string error;
    ASSERT_TRUE(WriteIndexedPng(dir.File("wide.png"), frame, error)) << error;
    PngImage png;
    ASSERT_TRUE(ReadIndexedPng(dir.File("wide.png"), png, error)) << error;
    EXPECT_EQ(png.palette.size(), 10u);
    EXPECT_EQ(ColorAt(png, 3, 0), frame.colors[9]);
}

TEST(IndexedPng, ErrorsAreReportedNotCrashed) {
    TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteIndexedPng(dir.File("no/such/folder/x.png"), TestFrame(2, 2, 2), error));
    EXPECT_NE(error.find("no/such/folder/x.png"), std::string::npos) << error;

    Frame empty;
    EXPECT_FALSE(WriteIndexedPng(dir.File("empty.png"), empty, error));

    PngImage png;
    // The file begins with the real PNG signature, so it has to be refused for what follows.
    dir.Write("junk.png", "\x89PNG\r\n\x1a\n not really");
    EXPECT_FALSE(ReadIndexedPng(dir.File("junk.png"), png, error));
    EXPECT_FALSE(ReadIndexedPng(dir.File("absent.png"), png, error));
}

TEST(Screenshot, TakesTheNextFreeNameAndNeverOverwrites) {
    TempDir dir;
    dir.Write("kalder-1.png", "keep me");
    dir.Write("kalder-3.png", "keep me too");
    const Frame frame = TestFrame(8, 4, 16);
    std::string error;
    // 1 and 3 are taken, so the first save fills the gap at 2; the second then finds 1 to 3 taken
    // and goes on to 4.
    EXPECT_EQ(SaveScreenshot(frame, "kalder", dir.path(), error), dir.File("kalder-2.png")) << error;
    EXPECT_EQ(SaveScreenshot(frame, "kalder", dir.path(), error), dir.File("kalder-4.png")) << error;
    EXPECT_EQ(dir.Read("kalder-1.png"), "keep me");
    EXPECT_EQ(dir.Read("kalder-3.png"), "keep me too");
    PngImage png;
    ASSERT_TRUE(ReadIndexedPng(dir.File("kalder-4.png"), png, error)) << error;
    EXPECT_EQ(png.indices, frame.pixels);

    EXPECT_EQ(SaveScreenshot(frame, "kalder", dir.File("missing"), error), "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
