// Text in fonts through the "t" commands: centring and left alignment,
// blocks, tabs, the colour switch, the built-in font in the Hercules mode,
// falling back to the built-in font, and the release after every command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/interpreter.h"
#include "engine/text.h"
#include "engine_fixture.h"
#include "gfx/draw.h"
#include "gfx/font_kgl.h"
#include "gfx/mode.h"
#include "gfx/text.h"
#include "support/test_font.h"

namespace {

constexpr int kInk = 15;

using Box = InkBounds;

// "a" 20 wide, "b" 21 wide (41 together), both 5 rows; "A" 6 rows solid
// (baseline 0); "Y" 7 rows and "y" 9 rows, so lines are 9 apart; the blank
// 3 wide.
TestFont BlockFont() {
    TestFont f(3, 9);
    f.Solid('a', 20, 5).Solid('b', 21, 5).Solid('A', 4, 6).Solid('Y', 2, 7).Solid('y', 2, 9);
    f.Size(' ', 3, 1);
    return f;
}

class TextCommands : public EngineTest {
protected:
    void RunLines(const std::string& lines) {
        Write("t.scr", " .\r\n" + lines);
        Run("t.scr");
    }
};

TEST_F(TextCommands, CentredTextOfWidth41StartsTwentyLeftOfX) {
    Write("F.KGL", BlockFont().Bytes());
    RunLines("ti100 50 F\r\nab\r\n");
    Box b = InkBox(kInk);
    EXPECT_EQ(b.minX, 80);
    EXPECT_EQ(b.maxX, 120);
    // Vertically centred: rows 48..52 around y = 50.
    EXPECT_EQ(b.minY, 48);
    EXPECT_EQ(b.maxY, 52);
    EXPECT_EQ(b.count, 41 * 5);
    EXPECT_EQ(Engine().FontName, "F");
    EXPECT_FALSE(Engine().FontLoaded);  // released after the command
}

TEST_F(TextCommands, LeftTextStartsAtXAndTheFontNameIsTheRestOfTheLine) {
    // The name is everything after the last number; trailing blanks are no
    // part of it.
    Write("MY FONT.KGL", BlockFont().Bytes());
    RunLines("tl100 50 MY FONT  \r\nab\r\n");
    Box b = InkBox(kInk);
    EXPECT_EQ(b.minX, 100);
    EXPECT_EQ(b.maxX, 140);
    EXPECT_EQ(b.minY, 48);
    EXPECT_EQ(Engine().FontName, "MY FONT");
}

TEST_F(TextCommands, BlockWithAnEmptyLineSkipsALine) {
    Write("F.KGL", BlockFont().Bytes());
    // The line after "~" is a command again.
    RunLines("te10 20 F\r\nA\r\n\r\nA\r\n~\r\nO4\r\nP300 300\r\n");
    Box first = InkBox(kInk, 0, 15);
    EXPECT_EQ(first.minX, 10);
    EXPECT_EQ(first.maxX, 13);
    EXPECT_EQ(first.count, 2 * 4 * 6);
    // Top-aligned: "A" on rows 20..25, the second two line heights (of 9)
    // below it.
    EXPECT_EQ(first.minY, 20);
    EXPECT_EQ(first.maxY, 20 + 18 + 5);
    EXPECT_EQ(Pixel(10, 26), 0);
    EXPECT_EQ(Pixel(10, 37), 0);
    EXPECT_EQ(Pixel(10, 38), kInk);
    EXPECT_EQ(Pixel(300, 300), 4);
}

TEST_F(TextCommands, BlockWithoutTildeTakesTheRestOfTheFile) {
    Write("F.KGL", BlockFont().Bytes());
    RunLines("te10 20 F\r\nA\r\nP300 300");
    EXPECT_EQ(Pixel(300, 300), 0);
    EXPECT_EQ(InkBox(kInk).minY, 20);
}

TEST_F(TextCommands, TabsBecomeFiveBlanks) {
    // Built-in font, 8 pixels a character: full blocks after one tab at
    // x 40..47 and after the second at 88..95.
    RunLines("tl0 100 DEFAULT\r\n\t\xDB\t\xDB\r\n");
    Box b = InkBox(kInk);
    EXPECT_EQ(b.minX, 40);
    EXPECT_EQ(b.maxX, 95);
    EXPECT_EQ(Pixel(48, 100), 0);
    EXPECT_EQ(Pixel(87, 100), 0);
    EXPECT_EQ(Pixel(88, 100), kInk);
    // A loadable font: the blank is 3 wide, so five are 15.
    StartMode(16);
    Write("F.KGL", BlockFont().Bytes());
    RunLines("tl0 100 F\r\n\ta\ta\r\n");
    EXPECT_EQ(Pixel(14, 100), 0);
    EXPECT_EQ(Pixel(15, 100), kInk);
    EXPECT_EQ(Pixel(34, 100), kInk);
    EXPECT_EQ(Pixel(35, 100), 0);
    EXPECT_EQ(Pixel(49, 100), 0);
    EXPECT_EQ(Pixel(50, 100), kInk);
}

TEST_F(TextCommands, ColourSwitchDrawsTheRestInColourFour) {
    Write("F.KGL", BlockFont().Bytes());
    RunLines("tl100 50 F\r\na\x7f\x04" "b\r\n");
    Box white = InkBox(kInk), red = InkBox(4);
    EXPECT_EQ(white.minX, 100);
    EXPECT_EQ(white.maxX, 119);
    EXPECT_EQ(red.minX, 120);
    EXPECT_EQ(red.maxX, 140);
    EXPECT_EQ(GfxGetColor(), 4);
    EXPECT_EQ(Display().CurrentColor, 15);
}

TEST_F(TextCommands, HerculesCentresTheBuiltInFontAtEightPixelsACharacter) {
    MachineOptions hercules;
    hercules.adapter = AdapterKind::Hercules;
    AttachTestHost();
    EngineReset(hercules);
    ASSERT_TRUE(SetVideoMode(11));
    AttachRecordingHost();
    RunLines("ti360 100 DEFAULT\r\n\xDB\xDB\xDB\xDB\r\n");
    // Start x = 360 - (4 x 8) / 2 = 344; each character 8 further on,
    // drawn by the kit with its own centring of one 9-pixel cell (4 to the
    // left), so the four blocks touch: 340..371.
    Box b = InkBox(1);  // colour 15 in a two-colour mode
    EXPECT_EQ(b.minX, 340);
    EXPECT_EQ(b.maxX, 371);
    EXPECT_EQ(b.count, 32 * 14);
    // Measured by typed answers at 9, by Live Text at 8.
    Engine().FontName = kBuiltInFont;
    EXPECT_EQ(TextWidth("abcd", false), 36);
    EXPECT_EQ(TextWidth("abcd", true), 32);
}

TEST_F(TextCommands, MissingOrShortFontFallsBackToTheBuiltInFont) {
    const std::string text = "ti200 100 DEFAULT\r\nHello\r\n";
    RunLines(text);
    const std::vector<uint8_t> builtIn = Page0();
    ASSERT_GT(CountInk(), 0);
    std::string full = BlockFont().Bytes();
    const struct {
        const char* name;
        const char* file;  // nullptr: no file
        std::string bytes;
    } cases[] = {
        {"missing", nullptr, ""},
        {"short by one byte", "F.KGL", full.substr(0, full.size() - 1)},
        {"empty", "F.KGL", ""},
        {"a folder", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartMode(16);
        ::unlink((dir_.path() + "/F.KGL").c_str());
        ::rmdir((dir_.path() + "/F.KGL").c_str());
        if (c.file) Write(c.file, c.bytes);
        if (std::string(c.name) == "a folder") {
            ASSERT_EQ(::mkdir((dir_.path() + "/F.KGL").c_str(), 0700), 0);
        }
        RunLines("ti200 100 F\r\nHello\r\n");
        EXPECT_EQ(Page0(), builtIn);
        EXPECT_EQ(Engine().FontName, "DEFAULT");
    }
}

TEST_F(TextCommands, EachCommandReadsItsFontFileAgain) {
    // Between two "ti" commands with the same font the file changes; the
    // second command draws with what is on disk then.
    Write("F.KGL", BlockFont().Bytes());
    Write("t.scr", " .\r\nti100 50 F\r\nab\r\nti100 150 F\r\nab\r\n");
    Engine().ScreenFileName = "t.scr";
    OpenScreenFile();
    InterpretNextCommand("");
    InterpretNextCommand("");
    EXPECT_EQ(InkBox(kInk).maxX, 120);
    EXPECT_FALSE(Engine().FontLoaded);
    TestFont wider(3, 9);
    wider.Solid('a', 30, 5).Solid('b', 31, 5);
    Write("F.KGL", wider.Bytes());
    InterpretNextCommand("");
    CloseScreenFile();
    Box second = InkBox(kInk, 0, 639);
    EXPECT_EQ(second.minX, 70);   // 100 - (61 - 1) / 2
    EXPECT_EQ(second.maxX, 130);
    EXPECT_EQ(second.maxY, 152);
}

TEST_F(TextCommands, OtherSubLettersAndLiveTextReadTheirLines) {
    Write("F.KGL", BlockFont().Bytes());
    // "tv" reads one line (speed and file); "tn" and "tp" none; an unknown
    // sub-letter none.
    RunLines("tn\r\ntv10 10 200 100 F\r\n3 TEXT.TXT\r\ntx1 2 F\r\nP300 300\r\n");
    EXPECT_FALSE(Engine().LiveTextPrintable);
    EXPECT_EQ(Pixel(300, 300), kInk);
    EXPECT_EQ(Engine().FontName, "F");
    EXPECT_FALSE(Engine().FontLoaded);
}

TEST_F(TextCommands, WidthAndLineHeightInALoadableFont) {
    Write("F.KGL", BlockFont().Bytes());
    EngineState& e = Engine();
    e.FontName = "F";
    e.FontLoaded = false;
    EXPECT_EQ(TextWidth("ab", false), 41);  // loads the font first
    EXPECT_TRUE(e.FontLoaded);
    SetLineHeight();
    EXPECT_EQ(e.LineHeight, 9);
    ReleaseFonts();
    EXPECT_FALSE(e.FontLoaded);
    EXPECT_EQ(e.FontName, "F");
    e.FontName = kBuiltInFont;
    SetLineHeight();
    EXPECT_EQ(e.LineHeight, Display().RomLineHeight);
    EXPECT_EQ(TextWidth("ab", false), 16);
    // A font that cannot be loaded measures as the built-in one.
    e.FontName = "NONE";
    e.FontLoaded = false;
    EXPECT_EQ(TextWidth("ab", false), 16);
    EXPECT_EQ(e.FontName, "DEFAULT");
}

}  // namespace

// "tv" runs the viewer on the file named after the speed, in the colour of
// the screen, with status lines allowed only while it is open; Esc leaves it
// and the screen goes on.
TEST_F(TextCommands, LiveTextShowsItsFileUntilEscThenTheScreenGoesOn) {
    Write("story.txt", "Alpha\r\nBeta\r\n");
    Shared().StatusAllowed = false;
    host_.keyChar = 27;
    host_.keyAtMs = 100;
    RunLines("O14\r\ntv10 20 300 100 DEFAULT\r\n10 STORY.TXT\r\nO12\r\nP300 300\r\n");
    EXPECT_FALSE(Shared().StatusAllowed);
    EXPECT_EQ(Pixel(300, 300), 12);
    int ink = 0;
    for (int y = 20; y <= 100; ++y) {
        for (int x = 10; x <= 300; ++x) ink += Pixel(x, y) == 14;
    }
    EXPECT_GT(ink, 40);  // "Alpha" and "Beta" in the built-in font
    EXPECT_EQ(Pixel(2, 2), 0);  // the help line was taken away again
}

TEST_F(TextCommands, LiveTextOnAMissingFileSetsTheErrorAndDrawsNothing) {
    RunLines("O14\r\ntv10 20 300 100 DEFAULT\r\n0 NONE.TXT\r\n");
    EXPECT_EQ(Shared().NumberError, 1);
    for (int y = 20; y <= 100; ++y) {
        for (int x = 10; x <= 300; ++x) ASSERT_NE(Pixel(x, y), 14);
    }
}
