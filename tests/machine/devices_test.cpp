/*
 * Drives the printer, the speaker log and the frame composer through the one global machine. Each
 * test resets that machine with its own options, acts on it, and then looks at what came out: a
 * file in the temp folder or the pixels of a Frame. Output files are read only after
 * MachineShutdown, which finishes pending output. A Frame holds colour numbers with a separate
 * colour table, and shows later changes only after another ComposeFrame.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>
#include <fstream>
#include <sstream>

#include "machine/frame.h"
#include "machine/machine.h"
#include "machine/rom_font.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path TempFile(const char* name) {
    // The process id keeps test runs going on at the same time from sharing a file.
    return fs::temp_directory_path() / (std::string("kalder-") + std::to_string(::getpid()) + "-" + name);
}

}  // namespace

TEST(Printer, AppendsToAFileDestination) {
    fs::path out = TempFile("printer.txt");
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the printer opens it.
    std::ofstream(out) << "before|";
    MachineReset(MachineOptions{.printer = out.string()});
    EXPECT_EQ(PrinterPortStatus(), PrinterStatus::Ready);
    EXPECT_TRUE(PrinterWrite("AB\x0C", 3));
    MachineShutdown();
    EXPECT_EQ(ReadAll(out), "before|AB\x0C");
    fs::remove(out);
}

TEST(Printer, PipesToAProgramStartedWithoutAShell) {
    fs::path out = TempFile("piped.txt");
    // tee gets the file name as one argument; a shell would have split or
    // expanded it.
    std::string name = out.string();
    // The leading | selects a program instead of a file; the words after it become its arguments.
    MachineReset(MachineOptions{.printer = "|tee " + name});
    ASSERT_TRUE(PrinterWrite("page;$HOME", 10));
    MachineShutdown();  // waits for the program
    EXPECT_EQ(ReadAll(out), "page;$HOME");
    fs::remove(out);
}

TEST(Printer, WithoutDestinationIsNotReadyAndWritesFail) {
    MachineReset(MachineOptions{});
    EXPECT_EQ(PrinterPortStatus(), PrinterStatus::NotReady);
    EXPECT_FALSE(PrinterWrite("x", 1));
    // Here a destination is set, but its program cannot be started, so the write has to report the
    // failure.
    MachineReset(MachineOptions{.printer = "|/nonexistent/program"});
    EXPECT_FALSE(PrinterWrite("x", 1));
    MachineShutdown();
}

TEST(Speaker, LogsEachToneWithItsDuration) {
    fs::path log = TempFile("tones.txt");
    MachineReset(MachineOptions{.toneLog = log.string()});
    SpeakerTone(440);
    ClockDelay(120);
    // A new tone ends the one before it, so the delay of 120 between the two calls becomes the
    // duration logged for 440.
    SpeakerTone(880);
    ClockDelay(30);
    SpeakerTone(0);
    ClockDelay(500);   // silence is not logged
    SpeakerTone(262);
    ClockDelay(10);
    MachineShutdown();  // a tone still sounding ends with the program
    EXPECT_EQ(ReadAll(log), "440 120\n880 30\n262 10\n");
    fs::remove(log);
}

TEST(Frame, MouseCursorIsDrawnOverThePageOnlyWhenVisible) {
    MachineReset(MachineOptions{});
    Machine& m = Pc();
    ASSERT_TRUE(AdapterSetMode(m.adapter, 16));
    // Colour 4 differs from the arrow's 0 and 15, so black, white and see-through pixels can be
    // told apart.
    std::fill_n(AdapterPage(m.adapter, 0), 640 * 350, uint8_t{4});
    // Only columns 636 to 639 are left for the arrow; anything wider must not run on into the next
    // row.
    m.mouse.x = 636;
    m.mouse.y = 100;
    Frame f;
    ComposeFrame(m, f);
    EXPECT_EQ(f.pixels[100 * 640 + 636], 4);
    m.mouse.cursorVisible = true;
    ComposeFrame(m, f);
    EXPECT_EQ(f.pixels[100 * 640 + 636], 0);        // the arrow's black tip
    EXPECT_EQ(f.pixels[102 * 640 + 637], 15);       // white inside
    EXPECT_EQ(f.pixels[100 * 640 + 638], 4);        // '.' leaves the page
    EXPECT_EQ(AdapterPage(m.adapter, 0)[100 * 640 + 636], 4);  // video memory untouched
    EXPECT_EQ(f.colorCount, 16);
    // Pixel width over height on a 4:3 screen: 1400 / 1920, about 0.73.
    EXPECT_NEAR(f.pixelAspect, 350.0 * 4 / (640 * 3), 1e-9);
}

TEST(Frame, ConvertsToArgbThroughTheScreenColoursRespectingThePitch) {
    MachineReset(MachineOptions{});
    Machine& m = Pc();
    ASSERT_TRUE(AdapterSetMode(m.adapter, 19));
    m.adapter.dacs[7] = {63, 21, 0};
    uint8_t* page = AdapterPage(m.adapter, 0);
    page[0] = 7;                 // top-left
    page[320 + 1] = 15;          // second row, second pixel
    Frame f;
    ComposeFrame(m, f);
    const int pitch = 320 * 4 + 16;   // padded rows, as textures often have
    // The 0xAB filler makes any write into the padding visible.
    std::vector<uint8_t> out(static_cast<size_t>(pitch) * 200, 0xAB);
    FrameToArgb(f, out.data(), pitch);
    auto at = [&](int x, int y) {
        uint32_t v;
        // Reading whole 32-bit values compares pixels in the host's byte order; memcpy avoids a
        // misaligned or aliased access.
        std::memcpy(&v, &out[static_cast<size_t>(y * pitch + x * 4)], 4);
        return v;
    };
    // Levels 63, 21 and 0 widen to FF, 55 and 00 behind a full alpha byte.
    EXPECT_EQ(at(0, 0), 0xFFFF5500u);
    EXPECT_EQ(at(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(at(2, 1), 0xFF000000u);
    EXPECT_EQ(out[static_cast<size_t>(320 * 4)], 0xAB);   // the padding is left alone
}

TEST(Frame, TextModesRenderTheirCellsWithTheRomFontOfTheCard) {
    // The same mode 3 has cells of different heights by card, so the frame is 400, 350 or 200 rows
    // high.
    struct Case { AdapterKind kind; int mode; int cellHeight; };
    const Case cases[] = {
        {AdapterKind::Svga, 3, 16}, {AdapterKind::Ega, 3, 14},
        {AdapterKind::Cga, 3, 8},   {AdapterKind::Hercules, 7, 14},
    };
    for (const Case& c : cases) {
        MachineReset(MachineOptions{.adapter = c.kind});
        Machine& m = Pc();
        ASSERT_TRUE(AdapterSetMode(m.adapter, c.mode));
        m.adapter.text[1 * kTextColumns + 2] = {'A', 0x1E};   // yellow on blue, column 2, row 1
        Frame f;
        ComposeFrame(m, f);
        ASSERT_EQ(f.width, 640);
        ASSERT_EQ(f.height, 25 * c.cellHeight);
        const uint8_t* glyph = RomGlyph(c.cellHeight, 'A');
        int ink = 0;
        for (int y = 0; y < c.cellHeight; ++y) {
            for (int x = 0; x < 8; ++x) {
                // The top bit of a glyph row is its leftmost pixel.
                bool set = glyph[y] & (0x80 >> x);
                ink += set;
                // Text column 2 starts at pixel 2 * 8 = 16, and text row 1 starts one cell height
                // down.
                uint8_t px = f.pixels[static_cast<size_t>((c.cellHeight + y) * 640 + 16 + x)];
                ASSERT_EQ(px, set ? 14 : 1) << AdapterKindName(c.kind) << " row " << y << " column " << x;
            }
        }
        // An empty glyph would match a plain background everywhere, so some ink is required.
        EXPECT_GT(ink, 10) << AdapterKindName(c.kind);
        EXPECT_EQ(f.pixels[0], 0);                               // blank cells: black
        EXPECT_EQ(f.colors[14], (Rgb888{255, 255, 85}));
    }
}
