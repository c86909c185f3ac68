// What a row shows of its line: bytes below 32 left out, scrambled text
// read plain, long lines cut to 100 characters and then to the window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_text_fixture.h"

namespace {

using LiveTextRows = LiveTextTest;

TEST_F(LiveTextRows, RowsShowOnlyPrintableBytesCutToTheLimitAndTheWindow) {
    const std::string hundredTwenty(120, 'w');
    const struct {
        const char* name;
        std::string text;
        int columns;
        std::vector<std::string> rows;
    } cases[] = {
        {"CR LF line ends", "one\r\ntwo\r\n", 40, {"one", "two"}},
        {"control bytes and tabs", "a\x01" "b\tc\x1F" "d\x7F" "e\n", 40, {"abcd\x7F" "e"}},
        {"bytes above 127 are shown", "\xB0\xDB\n", 40, {"\xB0\xDB"}},
        {"an empty line", "top\n\nbottom\n", 40, {"top", "", "bottom"}},
        {"a long line: 100 characters, then the window", hundredTwenty + "\nnext\n", 200,
         {std::string(100, 'w'), "next"}},
        {"cut to the window width", "0123456789abcdef\n", 10, {"0123456789"}},
        {"last line without LF", "end", 40, {"end"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (view_.TextFile >= 0) CloseLiveText(view_);
        view_ = LiveTextView{};
        drawn_.clear();
        LiveTextView& v = Open(c.text, 5, c.columns);
        DrawPage(v, "");
        std::vector<std::string> expected = c.rows;
        expected.resize(5);
        EXPECT_EQ(LastPage(5), expected);
    }
}

TEST_F(LiveTextRows, ScrambledTextIsShownPlainWithoutItsMarker) {
    // CR and LF stay plain in a scrambled file: unscrambled, a CR would
    // show as a character.
    LiveTextView& v = Open(Scrambled("Hidden words\r\nsecond line\r\n"), 3);
    EXPECT_TRUE(v.Scrambled);
    DrawPage(v, "");
    EXPECT_EQ(LastPage(3), (std::vector<std::string>{"Hidden words", "second line", ""}));
}

TEST_F(LiveTextRows, AFileWithTheMarkerOnlyShowsNothing) {
    LiveTextView& v = Open("\xD1\xD3", 3);
    DrawPage(v, "");
    EXPECT_EQ(LastPage(3), (std::vector<std::string>{"", "", ""}));
}

TEST_F(LiveTextRows, RowsAreDrawnOnTheBackgroundOneLineHeightApart) {
    LiveTextView& v = Open("abc\ndef\n", 3);
    v.Background = 1;
    Display().CurrentColor = 14;
    GfxSetColor(4);
    GfxFillRect(0, 639, 0, 479);
    DrawPage(v, "");
    for (int y : {0, 15, 30}) EXPECT_EQ(GfxGetPixel(100, y), 1) << y;
    EXPECT_EQ(GfxGetPixel(v.X2 + 1, 5), 4);
    EXPECT_EQ(GfxGetPixel(5, 3 * kRowHeight + 1), 4);
}

TEST_F(LiveTextRows, APhraseHighlightsTheRowsThatHoldIt) {
    LiveTextView& v = Open("red fox\nblue bird\nRed sky\n", 3);
    v.Background = 1;
    DrawPage(v, "RED");
    EXPECT_EQ(GfxGetPixel(300, 5), 7);
    EXPECT_EQ(GfxGetPixel(300, 15), 1);
    EXPECT_EQ(GfxGetPixel(300, 25), 7);
}

}  // namespace

namespace {

// Drawn with a phrase, the page leaves TopIndex after its last row; at the
// end of a file that fills the buffer and has no final LF, that is still
// inside the buffer.
TEST_F(LiveTextRows, APhrasePageAtTheEndLeavesTheTopInsideTheBuffer) {
    std::string text = NumberedLines(400);
    text.pop_back();
    LiveTextView& v = Open(text, 10);
    LoadTextEnd(v);
    ASSERT_EQ(v.LastIndex, kTextBufferSize - 1);
    DrawPage(v, "LINE");
    EXPECT_LE(v.TopIndex, kTextBufferSize - 1);
    EXPECT_GE(v.TopIndex, kTextBufferSize - 10);
}

}  // namespace
