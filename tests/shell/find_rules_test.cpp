// What Find passes over and how it compares screen lines; the file a
// window shows; the progress it draws; how `kalder --find` prints text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/live_text_name.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "machine/machine.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "services/video_mode.h"
#include "shell/find_command.h"
#include "shell/find_listing.h"
#include "shell/find_rules.h"
#include "shell/shell_state.h"

TEST(FindRules, EntriesPassedOverByTheirLastFourCharacters) {
    struct Case {
        const char* entry;
        bool skipped;
    };
    const Case cases[] = {
        {"GAME.EXE", true},   {"run.bat", true},     {"Tool.Com", true},  {"PIC.PCX", true},
        {"A.EXE", true},      {".EXE", false},       {"PIC.GIF", false},  {"SHOW.SCR", false},
        {"GAME.EXE -x", false}, {"EXE", false},      {"", false},         {"GAME.EX", false},
        {"GAME.EXE ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(FindSkipsEntry(c.entry), c.skipped) << "'" << c.entry << "'";
}

TEST(FindRules, ScreenLinesAndLiveTextCommands) {
    EXPECT_TRUE(ScreenLineHolds("The LanTerns", "LANTERN"));
    EXPECT_FALSE(ScreenLineHolds("The Lamps", "LANTERN"));
    EXPECT_TRUE(ScreenLineHolds("", " ")) << "an empty line is one blank";
    EXPECT_FALSE(ScreenLineHolds("", "  "));
    EXPECT_TRUE(ScreenLineHolds("a   b", "   "));
    EXPECT_FALSE(ScreenLineHolds("a  b", "   "));
    EXPECT_FALSE(ScreenLineHolds("abc", ""));
    EXPECT_TRUE(ScreenLineHolds("\x82t\x82", "\x82T")) << "bytes above 127 stay as they are";

    EXPECT_TRUE(IsLiveTextCommand("tv10 10 100 100 FONT"));
    EXPECT_TRUE(IsLiveTextCommand("tv"));
    EXPECT_FALSE(IsLiveTextCommand("TV10 10 100 100 FONT"));
    EXPECT_FALSE(IsLiveTextCommand("t"));
    EXPECT_FALSE(IsLiveTextCommand(" tv"));
}

// The window shows the file named after the speed number; Find scans that
// one, whatever the command line holds after its numbers.
TEST(FindRules, TheLiveTextFileIsNamedAfterTheSpeed) {
    struct Case {
        const char* line;
        const char* name;
    };
    const Case cases[] = {
        {"10 STORY.TXT", "STORY.TXT"}, {"3 A B.TXT", "A B.TXT"}, {"5  STORY.TXT", " STORY.TXT"},
        {"STORY.TXT", ""},              {"", ""},                  {"10 ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LiveTextFileName(c.line), c.name) << "'" << c.line << "'";
}

TEST(FindRules, ProgressInWholePercentHalvesUp) {
    struct Case {
        int screen, count, percent;
    };
    const Case cases[] = {{1, 3, 33}, {2, 3, 67}, {3, 3, 100}, {1, 8, 13}, {1, 132, 1}, {66, 132, 50}, {1, 1, 100}};
    for (const Case& c : cases) EXPECT_EQ(FindPercent(c.screen, c.count), c.percent) << c.screen << "/" << c.count;
}

namespace {

// The rightmost column of the status band holding the bar's text colour.
int InkRight() {
    int right = -1;
    for (int y = 1; y < Display().RomLineHeight; ++y) {
        for (int x = 0; x <= GfxGetMaxX(); ++x) {
            if (GfxGetPixel(x, y) == Display().BarTextColor) right = std::max(right, x);
        }
    }
    return right;
}

bool ErasedBelow(int top) {
    for (int y = top; y <= GfxGetMaxY(); y += 3) {
        for (int x = 0; x <= GfxGetMaxX(); x += 3) {
            if (GfxGetPixel(x, y) != 0) return false;
        }
    }
    return true;
}

}  // namespace

// Over a red screen with a message up: the screen is erased, the band
// shows "P %" (its text ends in the cell of its last character, so the
// number has no leading blanks), and taking the message away leaves the
// erased screen, not the old screen's strip that was under the message.
TEST(FindProgress, ErasesTheScreenAndShowsOnlyThePercentage) {
    struct Case {
        int screen, count;
        size_t characters;  // "1 %", "33 %", "100 %"
    };
    for (const Case& c : {Case{1, 132, 3}, Case{1, 3, 4}, Case{3, 3, 5}}) {
        ShellReset(MachineOptions{});
        ASSERT_TRUE(SetVideoMode(16));
        GfxSetColor(4);
        GfxFillRect(0, GfxGetMaxX(), 0, GfxGetMaxY());
        StatusMessage("[Enter] to continue, [Esc] to quit");
        Shell().ScreenCount = static_cast<uint8_t>(c.count);
        Shell().CurrentScreen = static_cast<uint8_t>(c.screen);
        ShowProgress();
        EXPECT_GT(InkRight(), 4 + 8 * static_cast<int>(c.characters - 1)) << c.screen << "/" << c.count;
        EXPECT_LT(InkRight(), 4 + 8 * static_cast<int>(c.characters)) << c.screen << "/" << c.count;
        EXPECT_EQ(GfxGetPixel(GfxGetMaxX() - 2, 2), Display().BarColor);
        EXPECT_TRUE(ErasedBelow(Display().RomLineHeight + 1));
        ClearStatus();
        EXPECT_TRUE(ErasedBelow(0)) << "a strip of the screen before came back";
    }
}

TEST(FindListing, TextAndFileNamesAsPrinted) {
    struct Case {
        std::string bytes, text, file;
    };
    const Case cases[] = {
        {"plain words", "plain words", "plain words"},
        {"a\tb", "a b", "a?b"},
        {"line\r", "line", "line?"},
        {"esc\x1B[31mred", "esc[31mred", "esc?[31mred"},
        {std::string("nul\0x", 5), "nulx", std::string("nul?x")},
        {"caf\x82 \x9C \xB0", "café £ ░", "caf\x82 \x9C \xB0"},
        {"house\x7F", "house⌂", "house\x7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListedText(c.bytes), c.text) << c.text;
        EXPECT_EQ(ListedFileName(c.bytes), c.file) << c.text;
    }
}
