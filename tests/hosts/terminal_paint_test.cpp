// The text screen drawn in a terminal: characters as UTF-8, the PC's
// colours as the terminal's, only what changed, the cursor where it is.
#include <gtest/gtest.h>

#include <string>

#include "hosts/terminal/terminal_paint.h"
#include "machine/adapter.h"

namespace {

Adapter TextScreen() {
    Adapter a;
    EXPECT_TRUE(AdapterSetMode(a, 3));
    return a;
}

TEST(TerminalPaint, ColoursAreTheTerminalsSixteen) {
    struct Case {
        uint8_t attr;
        const char* sgr;
    };
    const Case cases[] = {
        {0x07, "\x1b[0;37;40m"},  // light grey on black
        {0x1F, "\x1b[0;97;44m"},  // white on blue
        {0x2E, "\x1b[0;93;42m"},  // yellow on green
        {0x4C, "\x1b[0;91;41m"},  // light red on red
        {0x63, "\x1b[0;36;43m"},  // cyan on brown
        {0xF1, "\x1b[0;34;47m"},  // blue on light grey; the blink bit shows nothing
        {0x58, "\x1b[0;90;45m"},  // dark grey on magenta
    };
    for (const Case& c : cases) EXPECT_EQ(AttributeSequence(c.attr), c.sgr) << std::hex << int(c.attr);
}

TEST(TerminalPaint, TheFirstPaintDrawsEverythingThenOnlyWhatChanged) {
    Adapter a = TextScreen();
    a.cursorStart = 0x26;  // hidden
    a.text[0] = {0xC9, 0x2E};
    a.text[1] = {0xCD, 0x2E};
    a.text[80 * 24 + 79] = {'z', 0x1F};
    TerminalPainter painter;
    const std::string first = painter.Paint(a, 80, 25);
    EXPECT_EQ(first.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_NE(first.find("\x1b[1;1H\x1b[0;93;42m╔═\x1b[0;37;40m   "), std::string::npos);
    EXPECT_NE(first.find("\x1b[0;97;44mz"), std::string::npos);
    EXPECT_EQ(painter.Paint(a, 80, 25), "") << "nothing changed";
    a.text[5 * 80 + 10] = {'Q', 0x07};
    a.text[5 * 80 + 11] = {'R', 0x07};
    EXPECT_EQ(painter.Paint(a, 80, 25), "\x1b[6;11H\x1b[0;37;40mQR\x1b[0m\x1b[?25l");
    painter.Invalidate();
    EXPECT_EQ(painter.Paint(a, 80, 25).size(), first.size()) << "everything again";
}

TEST(TerminalPaint, ASmallTerminalGetsWhatFits) {
    Adapter a = TextScreen();
    a.cursorStart = 0x26;
    for (TextCell& c : a.text) c = {'#', 0x07};
    TerminalPainter painter;
    const std::string out = painter.Paint(a, 40, 10);
    size_t hashes = 0;
    for (char c : out) hashes += c == '#';
    EXPECT_EQ(hashes, 400u);
    EXPECT_EQ(out.find("\x1b[11;"), std::string::npos);
}

TEST(TerminalPaint, TheCursorShowsWhereTheTextCursorIs) {
    Adapter a = TextScreen();
    TerminalPainter painter;
    a.cursorColumn = 17;
    a.cursorRow = 12;
    a.cursorStart = 5;
    a.cursorEnd = 6;
    const std::string shown = painter.Paint(a, 80, 25);
    EXPECT_EQ(shown.substr(shown.size() - 14), "\x1b[13;18H\x1b[?25h");
    a.cursorColumn = 18;
    EXPECT_EQ(painter.Paint(a, 80, 25), "\x1b[13;19H\x1b[?25h") << "a move alone";
    a.text[0] = {'x', 0x07};
    // Hidden while drawing, so it does not wander over the screen.
    EXPECT_EQ(painter.Paint(a, 80, 25), "\x1b[?25l\x1b[1;1H\x1b[0;37;40mx\x1b[0m\x1b[13;19H\x1b[?25h");
    a.cursorStart = 0x26;
    EXPECT_EQ(painter.Paint(a, 80, 25), "\x1b[?25l");
}

TEST(TerminalPaint, EveryCharacterIsCodePage437InUtf8) {
    Adapter a = TextScreen();
    a.cursorStart = 0x26;
    a.text[0] = {0, 0x07};
    a.text[1] = {1, 0x07};
    a.text[2] = {0xB0, 0x07};
    a.text[3] = {0xE1, 0x07};
    a.text[4] = {0x7F, 0x07};
    TerminalPainter painter;
    EXPECT_NE(painter.Paint(a, 80, 25).find(" ☺░ß⌂"), std::string::npos);
}

}  // namespace
