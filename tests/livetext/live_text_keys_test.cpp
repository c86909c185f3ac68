// The viewer as the screen engine runs it: opening, the keys and the mouse
// of the key loop, autoscrolling, the help box and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "live_text_fixture.h"
#include "services/dialogs.h"

namespace {

constexpr uint8_t kEsc = 27;
constexpr uint8_t kScanF1 = 59, kScanUp = 72, kScanPgUp = 73, kScanHome = 71, kScanEnd = 79, kScanDown = 80,
                  kScanPgDn = 81;

std::string Row(int n) {
    char head[16];
    snprintf(head, sizeof head, "Line %05d", n);
    return (std::string(head) + std::string(static_cast<size_t>(n * 7 % 53), '.')).substr(0, 40);
}

class LiveTextKeys : public LiveTextTest {
protected:
    // The top row of the last page drawn.
    std::string Top() const { return LastPage(10).empty() ? "" : LastPage(10).front(); }
};

TEST_F(LiveTextKeys, AnEmptyNameOrAMissingFileDrawsNothing) {
    Shared().NumberError = 5;
    ShowLiveText(0, 0, 100, 100, "", "", 0, Screen());
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(Shared().NumberError, 5);
    ShowLiveText(0, 0, 100, 100, dir_.File("NOPE.TXT"), "", 0, Screen());
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(Shared().NumberError, 1);
    // A folder is no text file.
    ShowLiveText(0, 0, 100, 100, dir_.path(), "", 0, Screen());
    EXPECT_TRUE(drawn_.empty());
    EXPECT_EQ(Shared().NumberError, 1);
}

TEST_F(LiveTextKeys, EachKeyMovesTheTopLineAndEscLeaves) {
    // Starting from the top of 400 lines (10 rows), one key then Esc.
    const struct {
        const char* name;
        std::vector<KeyStroke> keys;
        int top;  // line number shown at the top afterwards
    } cases[] = {
        {"Down", {{0, kScanDown}}, 2},
        {"Down twice, Up", {{0, kScanDown}, {0, kScanDown}, {0, kScanUp}}, 2},
        {"PgDn", {{0, kScanPgDn}}, 10},
        {"q and Q page down too", {{'q', 0}, {'Q', 0}}, 19},
        {"PgDn, PgUp", {{0, kScanPgDn}, {0, kScanPgDn}, {0, kScanPgUp}}, 10},
        {"i pages up", {{0, kScanPgDn}, {0, kScanPgDn}, {'i', 0}}, 10},
        {"End", {{0, kScanEnd}}, 391},
        {"o goes to the end", {{'o', 0}}, 391},
        {"End, Home", {{0, kScanEnd}, {0, kScanHome}}, 1},
        {"End, g", {{0, kScanEnd}, {'g', 0}}, 1},
        {"Enter moves down", {{13, 0}}, 2},
        {"the letters p (answered no) and h do not move", {{'p', 0}, {'n', 0}, {'h', 0}, {'P', 0}, {'n', 0}}, 1},
        {"other keys are ignored", {{'x', 0}, {0, 75}, {' ', 0}}, 1},
        {"End, Down stays at the end", {{0, kScanEnd}, {0, kScanDown}}, 391},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawn_.clear();
        for (const KeyStroke& k : c.keys) Key(k.ch, k.scan);
        Key(kEsc);
        Show(NumberedLines(400));
        EXPECT_EQ(Top(), Row(c.top));
    }
}

TEST_F(LiveTextKeys, TheMouseMovedNineOrMorePixelsScrollsOneLine) {
    const int mid = Display().HalfHeight;
    Then([=](Machine& m) { m.mouse.y = mid + 8; });  // not far enough
    Then([=](Machine& m) { m.mouse.y = mid + 9; });
    Then([=](Machine& m) { m.mouse.y = mid + 12; });
    Then([=](Machine& m) { m.mouse.y = mid - 9; });
    Then([=](Machine& m) { m.mouse.y = mid + 20; });
    Key(kEsc);
    Show(NumberedLines(100));
    std::vector<std::string> tops;
    for (size_t k = 10; k < drawn_.size(); k += 10) tops.push_back(drawn_[k - 9]);
    // The first page, then down, down, up, down.
    EXPECT_EQ(tops, (std::vector<std::string>{Row(1), Row(2), Row(3), Row(2), Row(3), Row(3)}));
}

TEST_F(LiveTextKeys, HoldingTheLeftButtonKeepsScrolling) {
    Then([](Machine& m) { m.mouse.buttons = 1; });
    Then([](Machine& m) { m.mouse.buttons = 0; }, 60);
    Key(kEsc);
    Show(NumberedLines(100));
    EXPECT_GE(Top(), Row(4));
}

// A held button scrolls a line at once, the next 300 ms later, and then
// one every 50 ms: 20 lines a second.
TEST_F(LiveTextKeys, AHeldButtonScrollsAtAPaceTheEyeCanFollow) {
    Then([](Machine& m) { m.mouse.buttons = kLeftButton; });
    Then([](Machine& m) { m.mouse.buttons = 0; }, 24);  // two polls a line
    Key(kEsc);
    Show(NumberedLines(100));
    // The blank that loads the font, the first page, one page a line, and
    // the page after Esc.
    ASSERT_GE(drawn_.size(), 41u);
    std::vector<uint64_t> gaps;
    for (size_t k = 21; k + 10 < drawn_.size(); k += 10) gaps.push_back(drawnAtMs_[k] - drawnAtMs_[k - 10]);
    ASSERT_GE(gaps.size(), 3u);
    EXPECT_EQ(gaps[0], 300u);
    for (size_t k = 1; k < gaps.size(); ++k) EXPECT_EQ(gaps[k], 50u) << "line " << k + 2;
}

// A click lasts less than the pause before the repeat: one line, and the
// next click starts afresh.
TEST_F(LiveTextKeys, EachClickScrollsOneLine) {
    for (int click = 0; click < 3; ++click) {
        Then([](Machine& m) { m.mouse.buttons = kLeftButton; });
        Then([](Machine& m) { m.mouse.buttons = 0; }, 2);
    }
    Key(kEsc);
    Show(NumberedLines(100));
    EXPECT_EQ(Top(), Row(4));
}

// The mouse counts by its motion while the window is open, by its place
// again once it is left.
TEST_F(LiveTextKeys, TheMouseIsReadForItsMotionWhileTheWindowIsOpen) {
    bool inside = false;
    Then([&inside](Machine& m) { inside = m.mouse.readsMotion; });
    Key(kEsc);
    Show(NumberedLines(20));
    EXPECT_TRUE(inside);
    EXPECT_FALSE(Pc().mouse.readsMotion);
}

TEST_F(LiveTextKeys, TheRightButtonLeaves) {
    Then([](Machine& m) { m.mouse.buttons = 2; });
    Then([](Machine& m) { m.mouse.buttons = 0; });
    Show(NumberedLines(100));
    EXPECT_EQ(Top(), Row(1));
}

TEST_F(LiveTextKeys, HelpListsTheKeysAndThePaperCopyOnlyWhenPrintable) {
    for (bool printable : {true, false}) {
        SCOPED_TRACE(printable);
        std::vector<std::string> shown;
        Extended(kScanF1);
        Then([&shown](Machine&) {
            for (int k = 1; k <= Dialog().DialogLineCount; ++k) shown.push_back(Dialog().DialogLines[k]);
        });
        Key('x');  // closes the box
        Key(';');  // F1's code as a character opens it too
        Then([&shown](Machine&) { shown.push_back(Dialog().open ? "open again" : "closed"); });
        Key(kEsc);  // closes the box
        Key(kEsc);  // leaves
        Show(NumberedLines(50), 0, 10, printable);
        std::vector<std::string> expected = {"Live Text - Help",
                                             "Use \x19,\x18,[Page Up],[Page Down],",
                                             "[Home] or [End] to view text.",
                                             "",
                                             "Press 1 - 9, for AutoScroll.",
                                             "Higher numbers scroll faster.",
                                             "Press any key to end AutoScroll.",
                                             "",
                                             "[S] to search for word or phrase"};
        if (printable) expected.push_back("[P] to make paper copy.");
        expected.insert(expected.end(), {"", "Press [Esc] or right mouse", "button to end Live Text.", "open again"});
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Top(), Row(1));
    }
}

// Pause per line: 50 ticks of delay/50 ms for speeds 1 to 4, 41 for 5 and
// 6, none from 7 on. The polls between the ticks take no time of their own.
TEST_F(LiveTextKeys, AutoScrollPausesPerLineBySpeed) {
    const struct {
        uint8_t speed;
        uint64_t pauseMs;
    } cases[] = {{1, 2000}, {2, 1000}, {3, 500}, {4, 250}, {5, 82}, {6, 41}, {7, 0}, {9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.speed));
        drawn_.clear();
        drawnAtMs_.clear();
        Key(kEsc, 0, 400);  // stops the scrolling
        Key(kEsc);          // leaves
        Show(NumberedLines(3000), c.speed);
        // Pages of 10 rows; the first page already scrolled one line.
        ASSERT_GE(drawn_.size(), 31u);
        EXPECT_EQ(drawn_[1], Row(2));
        EXPECT_EQ(drawn_[11], Row(3));
        EXPECT_EQ(drawnAtMs_[21] - drawnAtMs_[11], c.pauseMs);
    }
}

TEST_F(LiveTextKeys, AKeyStopsAutoScrollWithoutActingAndDigitsChangeSpeed) {
    Key('9', 0, 30);        // faster while scrolling
    Key(0, kScanEnd, 600);  // stops it; End itself is dropped
    Key(kEsc);              // leaves
    Show(NumberedLines(3000), 1);
    const int top = std::stoi(Top().substr(5, 5));
    EXPECT_GT(top, 4);
    EXPECT_LT(top, 100);
    // The last lines scrolled at speed 9, without the 2 s pause of speed 1:
    // the pages before the one of Esc.
    ASSERT_GE(drawnAtMs_.size(), 41u);
    const size_t last = drawnAtMs_.size() - 11;
    EXPECT_LT(drawnAtMs_[last] - drawnAtMs_[last - 10], 200u);
}

TEST_F(LiveTextKeys, EscStopsAutoScrollButDoesNotLeave) {
    Key(kEsc, 0, 50);
    Key(0, kScanHome);
    Key(kEsc);
    Show(NumberedLines(300), 8);
    EXPECT_EQ(Top(), Row(1));  // Home was acted on, so the window stayed open
}

TEST_F(LiveTextKeys, AutoScrollStopsAtTheEndAndTheWindowStaysOpen) {
    Key(0, kScanPgUp, 5000);
    Key(kEsc);
    Show(NumberedLines(60), 9);
    EXPECT_EQ(Top(), Row(42));
}

TEST_F(LiveTextKeys, InTheAutomaticDemonstrationAWindowScrollsToItsEndAndCloses) {
    Shared().AutoMode = true;
    Show(NumberedLines(40), 0);  // no keys at all
    EXPECT_EQ(Top(), Row(31));
    // Speed 2: a second per line, 30 lines.
    EXPECT_GE(ClockMs(), 30000u);
}

TEST_F(LiveTextKeys, SpeedsFromTenShowTheHelpLineUntilClosed) {
    for (uint8_t speed : {0, 10}) {
        SCOPED_TRACE(static_cast<int>(speed));
        statusShownWhileDrawing_ = false;
        Key(kEsc);
        Show(NumberedLines(20), speed);
        EXPECT_EQ(statusShownWhileDrawing_, speed == 10);
        EXPECT_FALSE(Status().StatusSaved);
    }
}

TEST_F(LiveTextKeys, ScrolledLongFilesKeepTheirLines) {
    // Down through several window shifts and back, by keys.
    for (int k = 0; k < 40; ++k) Extended(kScanPgDn);
    for (int k = 0; k < 40; ++k) Extended(kScanPgUp);
    Key(kEsc);
    Show(NumberedLines(2000));
    EXPECT_EQ(Top(), Row(1));
    // Each page down is 9 lines further, each page up 9 lines back.
    ASSERT_EQ(drawn_.size(), 1u + 82 * 10);  // the first page, 80 keys and Esc
    for (int page = 1; page <= 80; ++page) {
        const int line = std::stoi(drawn_[1 + page * 10].substr(5, 5));
        EXPECT_EQ(line, 1 + 9 * (page <= 40 ? page : 80 - page)) << "page " << page;
    }
}

}  // namespace
