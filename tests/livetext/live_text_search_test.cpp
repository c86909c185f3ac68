// Searching a Live Text window: the hits in turn, case, scrambled text, the
// buffer sliding through long files, the dialog and a start phrase.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "live_text_fixture.h"
#include "services/dialogs.h"

namespace {

constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr int kRows = 10;
constexpr int kHighlightFace = 7;

std::string Row(int n) {
    char head[16];
    snprintf(head, sizeof head, "Line %05d", n);
    return (std::string(head) + std::string(static_cast<size_t>(n * 7 % 53), '.')).substr(0, 40);
}

struct Page {
    std::vector<std::string> rows;
    std::vector<int> lit;  // indices of highlighted rows
};

class LiveTextSearch : public LiveTextTest {
protected:
    // The fixture's screen, also noting for every row whether it was drawn
    // on the highlight face.
    LiveTextScreen Marking() {
        LiveTextScreen screen = Screen();
        auto record = screen.drawText;
        screen.drawText = [this, record](std::string_view text) {
            record(text);
            lit_.push_back(GfxGetPixel(GfxGetX() + 1, GfxGetY() + 1) == kHighlightFace);
        };
        return screen;
    }

    LiveTextView& OpenMarked(const std::string& bytes, int rows = kRows, int columns = 40) {
        LiveTextView& v = Open(bytes, rows, columns);
        v.Screen = Marking();
        return v;
    }

    // The same for the next case of a table: the window before is closed
    // and what it drew forgotten.
    LiveTextView& OpenMarkedAfresh(const std::string& bytes, int rows = kRows, int columns = 40) {
        if (view_.TextFile >= 0) CloseLiveText(view_);
        view_ = LiveTextView{};
        drawn_.clear();
        lit_.clear();
        return OpenMarked(bytes, rows, columns);
    }

    // Every page drawn so far (each DrawPage draws `rows` rows).
    std::vector<Page> Pages(int rows = kRows) const {
        std::vector<Page> pages;
        for (size_t k = skip_; k + rows <= drawn_.size(); k += rows) {
            Page p;
            for (int r = 0; r < rows; ++r) {
                p.rows.push_back(drawn_[k + r]);
                if (lit_.at(k + r)) p.lit.push_back(r);
            }
            pages.push_back(p);
        }
        return pages;
    }

    // The page that TopIndex designates, drawn plain.
    std::vector<std::string> PageAtTop(LiveTextView& v, int rows = kRows) {
        DrawPage(v, "");
        return LastPage(rows);
    }

    // Runs the whole viewer opened on `startPhrase`.
    void ShowFrom(const std::string& bytes, const std::string& startPhrase, uint8_t speed = 0) {
        // Opening draws a single blank first, to load the font.
        skip_ = 1;
        dir_.Write("SHOWN.TXT", bytes);
        ShowLiveText(0, 0, 40 * kCharWidth, kRows * kRowHeight, dir_.File("SHOWN.TXT"), startPhrase, speed,
                     Marking());
    }

    void Type(const std::string& text) {
        for (char c : text) Key(static_cast<uint8_t>(c));
    }

    std::vector<bool> lit_;
    size_t skip_ = 0;
};

// Lines "Line 00001..." with `word` added to the given lines.
std::string LinesWith(int count, const std::string& word, std::vector<int> marked) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        std::string line = NumberedLines(1, n);
        line.pop_back();
        for (int m : marked)
            if (m == n) line = line.substr(0, 10) + " " + word;
        text += line + '\n';
    }
    return text;
}

TEST_F(LiveTextSearch, EachHitIsShownInTurnWithEveryMatchingRowHighlighted) {
    LiveTextView& v = OpenMarked(LinesWith(60, "needle", {3, 5, 40}));
    Key(kEnter);  // at line 3
    Key('x');     // any other key goes on too: at line 5
    Key(kEsc);    // at line 40
    SearchText(v, "needle");
    const std::vector<Page> pages = Pages();
    ASSERT_EQ(pages.size(), 3u);
    // The hit line sits on the fourth of ten rows, or higher near the top.
    EXPECT_EQ(pages[0].rows[0], Row(1));
    EXPECT_EQ(pages[0].lit, (std::vector<int>{2, 4}));
    // Enter goes on from the line after the hit, to a row already lit.
    EXPECT_EQ(pages[1].rows[0], Row(2));
    EXPECT_EQ(pages[1].lit, (std::vector<int>{1, 3}));
    EXPECT_EQ(pages[2].rows[0], Row(37));
    EXPECT_EQ(pages[2].rows[3], "Line 00040 needle");
    EXPECT_EQ(pages[2].lit, (std::vector<int>{3}));
    // Esc leaves the hit's page in view.
    EXPECT_EQ(PageAtTop(v).front(), Row(37));
}

TEST_F(LiveTextSearch, WhenTheTextRunsOutTheLastPageFollowsWithoutAMessage) {
    const struct {
        const char* name;
        std::string text;
        std::vector<uint8_t> answers;
        size_t pages;
    } cases[] = {
        {"no hit at all", NumberedLines(60), {}, 0},
        {"Enter at the last hit", LinesWith(60, "needle", {20}), {kEnter}, 1},
        {"no final line feed", NumberedLines(59) + "Line 00060", {}, 0},
        // The very last byte of the text is searched too.
        {"a hit ending the text without a line feed", NumberedLines(59) + "Line 00060 needle", {kEnter}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveTextView& v = OpenMarkedAfresh(c.text);
        for (uint8_t k : c.answers) Key(k);
        SearchText(v, "needle");
        EXPECT_EQ(Pages().size(), c.pages);
        EXPECT_FALSE(Dialog().open);
        EXPECT_EQ(PageAtTop(v).back().substr(0, 10), "Line 00060");
    }
}

TEST_F(LiveTextSearch, CaseCountsOnlyForTheLettersAToZ) {
    // Row:            0            1            2            3          4          5
    const std::string text = "Live text\nLIVE WIRE\nolive oil\nl-i-v-e\ncaf\x8E\ncaf\x84\n";
    const struct {
        std::string phrase;
        std::vector<int> lit;
    } cases[] = {
        {"live", {0, 1, 2}},
        {"LiVe W", {1}},
        {"\x84", {5}},  // bytes above z keep their case: \x84 is not \x8E
        {"CAF\x8E", {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        LiveTextView& v = OpenMarkedAfresh(text);
        Key(kEsc);
        SearchText(v, c.phrase);
        ASSERT_EQ(Pages().size(), 1u);
        EXPECT_EQ(Pages()[0].lit, c.lit);
    }
}

TEST_F(LiveTextSearch, OnlyTheFirstCharactersOfALineCount) {
    const std::string hundred(100, '-');
    const struct {
        const char* name;
        std::string text;
        bool found;
        bool lit;
    } cases[] = {
        {"within the first 80: found and lit", std::string(70, '-') + "needle\n", true, true},
        {"past the 80th: found, not lit", std::string(85, '-') + "needle\n", true, false},
        {"across the 100th: not found", std::string(97, '-') + "needle\n", false, false},
        {"split by a line feed: not found", "nee\ndle\n", false, false},
        // A line longer than the buffer is still one line: its tail, read
        // after the window moved on, is not searched as a line of its own.
        {"far into a line longer than the buffer", hundred + std::string(8899, 'x') + "needle" +
                                                       std::string(4000, 'x') + "\nLine 2\n",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveTextView& v = OpenMarkedAfresh("top\n" + c.text + NumberedLines(3), kRows, 200);
        if (c.found) Key(kEsc);
        SearchText(v, "needle");
        ASSERT_EQ(Pages().size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(Pages()[0].lit, c.lit ? std::vector<int>{1} : std::vector<int>{});
        }
    }
}

TEST_F(LiveTextSearch, ScrambledTextIsSearchedPlain) {
    const std::string plain = "alpha\nhidden words\n";
    std::string stored;
    for (char c : std::string("hidden")) stored += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    const struct {
        const char* name;
        std::string phrase;
        std::vector<int> lit;  // empty: not found
    } cases[] = {
        {"the plain words", "HIDDEN", {1}},
        {"the stored bytes", stored, {}},
        // The marker bytes read plain as a blank and a quote; they are not
        // part of the first line.
        {"the marker", " \"alpha", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LiveTextView& v = OpenMarkedAfresh(Scrambled(plain));
        if (!c.lit.empty()) Key(kEsc);
        SearchText(v, c.phrase);
        ASSERT_EQ(Pages().size(), c.lit.empty() ? 0u : 1u);
        if (!c.lit.empty()) {
            EXPECT_EQ(Pages()[0].lit, c.lit);
            EXPECT_EQ(Pages()[0].rows[1], "hidden words");
        }
    }
}

TEST_F(LiveTextSearch, TheSearchFollowsALongFileAndAlwaysStartsAtItsTop) {
    LiveTextView& v = OpenMarked(NumberedLines(3000));
    // Each shift through the file takes a poll or two: answers come late.
    Key(kEsc, 0, 400);
    SearchText(v, "line 02500");
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].rows[0], Row(2497));
    EXPECT_EQ(Pages()[0].lit, (std::vector<int>{3}));
    EXPECT_GT(v.BufferStart, 0);
    EXPECT_EQ(PageAtTop(v).front(), Row(2497));
    // Searched again from there, a line near the top is found.
    drawn_.clear();
    lit_.clear();
    Key(kEsc, 0, 400);
    SearchText(v, "line 00012");
    ASSERT_EQ(Pages().size(), 1u);
    EXPECT_EQ(Pages()[0].rows[0], Row(9));
    EXPECT_EQ(v.BufferStart, 0);
}

TEST_F(LiveTextSearch, ASearchThroughAHugeFileCanBeClosed) {
    LiveTextView& v = OpenMarked(NumberedLines(40000));
    MachineRequestClose();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_THROW(SearchText(v, "absent"), ProgramEnd);
    // It ended on the way, far from the end of the file.
    EXPECT_LT(v.BufferStart, v.FileSize / 2);
    EXPECT_TRUE(drawn_.empty());
}

TEST_F(LiveTextSearch, APhraseAcrossTheEndOfTheBufferIsFound) {
    // Empty lines carry the scan to a line that starts just before the last
    // byte the buffer keeps, so the phrase runs past it.
    const std::string before = "intro\n" + std::string(8984, '\n');
    ASSERT_EQ(before.size(), 8990u);
    LiveTextView& v = OpenMarked(before + "abcdNEEDLEwxyz\n" + NumberedLines(300));
    Key(kEsc, 0, 400);
    SearchText(v, "needle");
    ASSERT_EQ(Pages().size(), 1u);
    const Page page = Pages()[0];
    ASSERT_EQ(page.lit.size(), 1u);
    EXPECT_EQ(page.rows[static_cast<size_t>(page.lit[0])], "abcdNEEDLEwxyz");
}

TEST_F(LiveTextSearch, TheDialogTakesThePhraseAndEscCancelsIt) {
    std::string question;
    bool centredBox = false;
    Extended(81);  // PgDn: line 10 on top
    Key('s');
    Then([&](Machine&) {
        question = Dialog().DialogLines[1];
        centredBox = Dialog().open;
    });
    Type("line 00030");
    Key(kEnter);
    Key(kEsc);     // at the hit
    Key('F');      // the dialog again, cancelled after typing
    Type("line 00002");
    Key(kEsc);
    Key('s');      // and ended with nothing typed
    Key(kEnter);
    Key(kEsc);     // leaves
    ShowFrom(NumberedLines(60), "");
    EXPECT_EQ(question, "   What are you looking for?   ");
    EXPECT_TRUE(centredBox);
    const std::vector<Page> pages = Pages();
    // Top, page down, the hit, the redraw after Esc, the redraws after the
    // cancelled dialog, the empty one and the last Esc: neither the Esc nor
    // the Enter that ended a dialog closes the window or moves the view.
    ASSERT_EQ(pages.size(), 7u);
    EXPECT_EQ(pages[1].rows[0], Row(10));
    EXPECT_EQ(pages[2].rows[0], Row(27));
    EXPECT_EQ(pages[2].lit, (std::vector<int>{3}));
    for (size_t k = 3; k < 7; ++k) {
        EXPECT_EQ(pages[k].rows[0], Row(27)) << k;
        EXPECT_TRUE(pages[k].lit.empty()) << k;
    }
}

TEST_F(LiveTextSearch, AStartPhraseOpensTheWindowOnItsFirstHit) {
    bool statusAtHit = false;
    Then([&](Machine&) { statusAtHit = Status().StatusSaved; });
    Key(kEsc);  // at the hit
    Key(kEsc);  // leaves
    ShowFrom(NumberedLines(200), "LINE 00045", 10);
    const std::vector<Page> pages = Pages();
    // No top page first: the hit, then the key loop's plain redraw.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].rows[0], Row(42));
    EXPECT_EQ(pages[0].lit, (std::vector<int>{3}));
    EXPECT_EQ(pages[1].rows[0], Row(42));
    EXPECT_TRUE(statusAtHit);
    EXPECT_FALSE(Status().StatusSaved);
}

TEST_F(LiveTextSearch, AStartPhraseNotInTheFileDrawsNothingUntilTheFirstKey) {
    size_t drawnBeforeKey = 99;
    Then([&](Machine&) { drawnBeforeKey = drawn_.size() - 1; });
    Key(kEsc);
    ShowFrom(NumberedLines(200), "absent");
    EXPECT_EQ(drawnBeforeKey, 0u);
    const std::vector<Page> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].rows[0], Row(191));
}

}  // namespace
