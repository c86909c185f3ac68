// The sliding window over the file: what it holds after every move, where
// the top line is, and the lines that end at its edges.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "live_text_fixture.h"

namespace {

// The number (0-based) of the line of `text` holding offset `at`.
int LineOf(const std::string& text, int64_t at) {
    int line = 0;
    for (int64_t k = 0; k < at && k < static_cast<int64_t>(text.size()); ++k) line += text[static_cast<size_t>(k)] == '\n';
    return line;
}

class TextBufferTest : public LiveTextTest {
protected:
    // Every buffer byte a scan may read is the file's byte at that place, and
    // the top line is in the buffer.
    void ExpectWindowMatchesFile(const LiveTextView& v, const std::string& text, const std::string& step) {
        SCOPED_TRACE(step);
        ASSERT_GE(v.TopIndex, 0);
        ASSERT_LT(v.TopIndex, kTextBufferSize);
        for (int32_t i = 0; i <= ScanEnd(v) && i < kTextBufferSize; ++i) {
            const int64_t at = int64_t{v.BufferStart} + i;
            if (at >= static_cast<int64_t>(text.size())) {
                ASSERT_EQ(ByteAt(v, i), ' ') << "index " << i;
            } else {
                ASSERT_EQ(ByteAt(v, i), static_cast<uint8_t>(text[static_cast<size_t>(at)])) << "index " << i;
            }
        }
    }
    // The file line shown at the top.
    int TopLine(const LiveTextView& v, const std::string& text) {
        int32_t i = v.TopIndex;
        if (ByteAt(v, i) == '\n') ++i;
        return LineOf(text, int64_t{v.BufferStart} + i);
    }
    // Pages down to the end of `text` in a window of `rows` rows, then goes
    // up to the first line by Up or by PgUp, as the key loop does, checking
    // every move.
    void GoUpFromTheEnd(const std::string& text, int rows, bool page) {
        LiveTextView& v = Open(text, rows, 60);
        for (int k = 0; k < 100 && !v.AtEnd; ++k) {
            PageDown(v);
            ClampTopToEnd(v);
        }
        ASSERT_TRUE(v.AtEnd);
        int line = TopLine(v, text);
        ASSERT_EQ(line, LineOf(text, static_cast<int64_t>(text.size())) - rows);
        ASSERT_GT(v.BufferStart, 0);
        int backShifts = 0;
        while (line > 0) {
            const int64_t startBefore = v.BufferStart;
            if (page) {
                PageUp(v);
            } else {
                if (v.TopIndex > 1) LineUp(v);
                if (v.TopIndex < kShiftBackAt) ShiftWindowBack(v);
            }
            ClampTopToEnd(v);
            const int now = TopLine(v, text);
            ASSERT_TRUE(TopIsALineStart(v, text)) << "at line " << now << " from line " << line;
            ASSERT_EQ(now, std::max(line - (page ? rows - 1 : 1), 0)) << "from line " << line;
            ExpectWindowMatchesFile(v, text, "up to line " + std::to_string(now));
            if (v.BufferStart != startBefore) {
                ++backShifts;
                // One PgUp may move the window back twice.
                const int64_t step = std::min<int64_t>(startBefore, kShiftStep);
                const int64_t twice = step + std::min<int64_t>(startBefore - step, kShiftStep);
                const int64_t moved = startBefore - v.BufferStart;
                ASSERT_TRUE(moved == step || (page && moved == twice))
                    << "moved back by " << moved << " from " << startBefore;
            }
            line = now;
        }
        EXPECT_GT(backShifts, 0);
        EXPECT_EQ(v.BufferStart, 0);
    }
    // TopIndex designates a whole line: the LF before it, or its first byte
    // (the byte after an LF, or the file's first byte).
    bool TopIsALineStart(const LiveTextView& v, const std::string& text) {
        const int64_t at = int64_t{v.BufferStart} + v.TopIndex;
        return at == 0 || text[static_cast<size_t>(at)] == '\n' || text[static_cast<size_t>(at) - 1] == '\n';
    }
};

// `count` lines of exactly `length` bytes, LF included, numbered from 0.
std::string EvenLines(int count, int length) {
    std::string text;
    for (int n = 0; n < count; ++n) {
        char head[16];
        snprintf(head, sizeof head, "Line %05d", n);
        std::string line = head;
        line.resize(static_cast<size_t>(length - 1), '.');
        text += line + '\n';
    }
    return text;
}

TEST_F(TextBufferTest, ASmallFileIsReadOnceAndNeverShifts) {
    const std::string text = NumberedLines(100);
    ASSERT_LT(text.size(), 8999u);
    LiveTextView& v = Open(text);
    EXPECT_FALSE(v.MoreAfter);
    EXPECT_EQ(v.LastIndex, static_cast<int32_t>(text.size()) - 1);
    EXPECT_EQ(v.ReadCount, static_cast<int32_t>(text.size()));
    for (int k = 0; k < 30; ++k) {
        PageDown(v);
        ClampTopToEnd(v);
    }
    EXPECT_EQ(v.BufferStart, 0);
    EXPECT_TRUE(v.AtEnd);
    EXPECT_EQ(TopLine(v, text), 100 - 10);
    ExpectWindowMatchesFile(v, text, "after paging");
}

TEST_F(TextBufferTest, TheWindowShiftsForwardPastIndex6000AndBackBelow2000) {
    const std::string text = NumberedLines(600);  // about 25 000 bytes
    LiveTextView& v = Open(text);
    EXPECT_TRUE(v.MoreAfter);
    EXPECT_EQ(v.LastIndex, kFileContinues);
    // Down one line at a time, as the Down key does.
    std::vector<int32_t> starts = {0};
    int line = 0;
    while (v.MoreAfter) {
        LineDown(v);
        if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
        ClampTopToEnd(v);
        ++line;
        ASSERT_EQ(TopLine(v, text), line);
        if (v.BufferStart != starts.back()) {
            EXPECT_EQ(v.BufferStart - starts.back(), v.ReadCount - 1);
            starts.push_back(v.BufferStart);
            ExpectWindowMatchesFile(v, text, "shift " + std::to_string(starts.size()));
            EXPECT_GT(v.TopIndex, kShiftForwardAt - kShiftStep);
            EXPECT_LE(v.TopIndex, kShiftForwardAt);
        }
    }
    ASSERT_GE(starts.size(), 4u);
    for (size_t k = 1; k + 1 < starts.size(); ++k) EXPECT_EQ(starts[k] - starts[k - 1], kShiftStep - 1);
    // The shift that reaches the end is smaller and leaves the end in view.
    EXPECT_LT(starts.back() - starts[starts.size() - 2], kShiftStep - 1);
    EXPECT_EQ(v.LastIndex, kTextBufferSize - 2);
    EXPECT_EQ(int64_t{v.BufferStart} + v.LastIndex, static_cast<int64_t>(text.size()) - 1);

    // Back up to the top.
    const int32_t endStart = v.BufferStart;
    while (TopLine(v, text) > 0) {
        const int before = TopLine(v, text);
        LineUp(v);
        if (v.TopIndex < kShiftBackAt) ShiftWindowBack(v);
        ClampTopToEnd(v);
        ASSERT_EQ(TopLine(v, text), before - 1);
        if (v.BufferStart < endStart) {
            EXPECT_TRUE(v.MoreAfter);
            EXPECT_EQ(v.LastIndex, kFileContinues);
        }
        ExpectWindowMatchesFile(v, text, "up from line " + std::to_string(before));
    }
    EXPECT_EQ(v.BufferStart, 0);
}

TEST_F(TextBufferTest, EndShowsTheLastFullPageAndDownThereStays) {
    const std::string text = NumberedLines(800);
    LiveTextView& v = Open(text);
    LoadTextEnd(v);
    ClampTopToEnd(v);
    EXPECT_TRUE(v.AtEnd);
    EXPECT_EQ(TopLine(v, text), 800 - 10);
    DrawPage(v, "");
    EXPECT_EQ(LastPage(10).front(), "Line 00791" + std::string(791 * 7 % 53, '.'));
    EXPECT_EQ(LastPage(10).back(), "Line 00800" + std::string(800 * 7 % 53, '.').substr(0, 30));
    LineDown(v);
    ClampTopToEnd(v);
    EXPECT_EQ(TopLine(v, text), 800 - 10);
    ExpectWindowMatchesFile(v, text, "end");
    LoadTextStart(v);
    EXPECT_EQ(v.TopIndex, 0);
    EXPECT_EQ(v.BufferStart, 0);
}

TEST_F(TextBufferTest, PagesMoveByAPageLessOneRow) {
    const std::string text = NumberedLines(700);
    LiveTextView& v = Open(text);
    int line = 0;
    while (!v.AtEnd) {
        PageDown(v);
        ClampTopToEnd(v);
        const int now = TopLine(v, text);
        // The old last row becomes the top row.
        if (!v.AtEnd) {
            EXPECT_EQ(now, line + 9);
        }
        line = now;
        ExpectWindowMatchesFile(v, text, "page down to " + std::to_string(now));
    }
    EXPECT_EQ(line, 700 - 10);
    while (line > 0) {
        PageUp(v);
        ClampTopToEnd(v);
        const int now = TopLine(v, text);
        EXPECT_EQ(now, std::max(line - 9, 0));
        line = now;
        ExpectWindowMatchesFile(v, text, "page up to " + std::to_string(now));
    }
}

// Moving up from the end of the text goes back line by line, or page by
// page, to the first line. Whenever the window moves back it moves by a
// whole step (or to the start of the file), not by the size of the last
// forward shift, which at the end of the file is a few bytes; and the top
// row always shows a whole line, even where a page up runs past the start
// of the buffer.
TEST_F(TextBufferTest, UpAndPageUpGoBackByWholeLinesAndWholeSteps) {
    const struct {
        const char* name;
        int lines, length, rows;
        bool page;
    } cases[] = {
        {"Up, 400 lines of 30 bytes", 400, 30, 25, false},
        {"PgUp, 400 lines of 30 bytes", 400, 30, 25, true},
        {"Up, 150 lines of 100 bytes", 150, 100, 25, false},
        {"PgUp, 150 lines of 100 bytes", 150, 100, 25, true},
        {"PgUp, 90 lines of 1000 bytes", 90, 1000, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (view_.TextFile >= 0) CloseLiveText(view_);
        view_ = LiveTextView{};
        GoUpFromTheEnd(EvenLines(c.lines, c.length), c.rows, c.page);
    }
}

// A file that fits the buffer exactly (9000 bytes) is read once, like a
// shorter one: no shift ever moves the window off its first byte, so after
// paging to the end and back the top row still starts with the file's first
// character.
TEST_F(TextBufferTest, AFileThatFitsTheBufferShowsWhole) {
    for (size_t size : {8999u, 9000u}) {
        SCOPED_TRACE(size);
        if (view_.TextFile >= 0) CloseLiveText(view_);
        view_ = LiveTextView{};
        // Five long lines, all in one window of 25 rows.
        std::string text = "12345" + std::string(size - 5, 'A');
        for (size_t at = 1800; at < size; at += 1800) text[at - 1] = '\n';
        LiveTextView& v = Open(text, 25, 60);
        EXPECT_FALSE(v.MoreAfter);
        EXPECT_EQ(v.LastIndex, static_cast<int32_t>(size) - 1);
        const std::pair<const char*, std::function<void(LiveTextView&)>> moves[] = {
            {"page down", PageDown},
            {"down",
             [](LiveTextView& w) {
                 for (int k = 0; k < 4; ++k) {
                     LineDown(w);
                     if (w.TopIndex > kShiftForwardAt) ShiftWindowForward(w);
                 }
             }},
            {"end", LoadTextEnd},
            {"page up", PageUp},
        };
        for (const auto& [name, move] : moves) {
            SCOPED_TRACE(name);
            move(v);
            DrawPage(v, "");
            EXPECT_EQ(v.BufferStart, 0);
            ASSERT_FALSE(LastPage(25).empty());
            EXPECT_EQ(LastPage(25).front().substr(0, 8), "12345AAA");
        }
    }
}

// Files whose lines, sizes or bytes strain the window: every move keeps
// the window true to the file and the top line inside the buffer.
TEST_F(TextBufferTest, AwkwardFilesSurviveEveryMove) {
    std::mt19937 random(7);
    std::string junk(70000, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    std::string longLines;
    for (int k = 0; k < 6; ++k) longLines += std::string(4000 + k * 900, static_cast<char>('a' + k)) + "\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"a line feed", "\n"},
        {"marker only", "\xD1\xD3"},
        {"exactly 9000 bytes, no final LF", NumberedLines(400).substr(0, 8999) + "z"},
        {"exactly 9001 bytes", NumberedLines(400).substr(0, 9001)},
        {"one huge line without LF", std::string(50000, 'x')},
        {"lines longer than a shift", longLines},
        {"empty lines", std::string(30000, '\n')},
        {"CR LF lines", [] {
             std::string t;
             for (int n = 0; n < 2000; ++n) t += "row " + std::to_string(n) + "\r\n";
             return t;
         }()},
        {"binary junk", junk},
    };
    using Move = std::pair<const char*, std::function<void(LiveTextView&)>>;
    const Move moves[] = {
        {"down",
         [](LiveTextView& v) {
             LineDown(v);
             if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
         }},
        {"up",
         [](LiveTextView& v) {
             if (v.TopIndex > 1) LineUp(v);
             if (v.TopIndex < kShiftBackAt) ShiftWindowBack(v);
         }},
        {"page down", PageDown},
        {"page up", PageUp},
        {"end", LoadTextEnd},
        {"home", LoadTextStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (view_.TextFile >= 0) CloseLiveText(view_);
        view_ = LiveTextView{};
        LiveTextView& v = Open(c.text, 12, 60);
        std::mt19937 pick(11);
        for (int step = 0; step < 600; ++step) {
            // Mostly downward, so the long files are crossed.
            size_t m = pick() % 6;
            if (pick() % 10 < 6) m = pick() % 3 == 0 ? 2 : 0;
            moves[m].second(v);
            DrawPage(v, "");
            ExpectWindowMatchesFile(v, c.text, std::string(moves[m].first) + " at step " + std::to_string(step));
            for (const std::string& row : LastPage(12)) ASSERT_LE(row.size(), 60u);
            if (HasFatalFailure()) return;
        }
    }
}

// The searches for a line end answer as scans byte by byte would, at the
// buffer's edges and outside it (where every byte reads as a blank) too.
TEST_F(TextBufferTest, TheLineFeedSearchesAgreeWithScansByteByByte) {
    std::string text(kTextBufferSize, 'x');
    for (size_t at : {size_t{0}, size_t{5}, size_t{6}, size_t{4000}, size_t{kTextBufferSize - 1}}) text[at] = '\n';
    LiveTextView& v = Open(text);
    const int32_t edges[] = {-3, -1, 0, 1, 5, 6, 7, 3999, 4000, 4001, kTextBufferSize - 2, kTextBufferSize - 1,
                             kTextBufferSize, kTextBufferSize + 4, kFileContinues};
    for (int32_t from : edges) {
        for (int32_t end : edges) {
            int32_t scanned = from;
            while (scanned < end && ByteAt(v, scanned) != '\n') ++scanned;
            EXPECT_EQ(FindLineFeed(v, from, end), scanned) << "from " << from << " before " << end;
        }
        int32_t back = from;
        do {
            --back;
        } while (back > 0 && ByteAt(v, back) != '\n');
        EXPECT_EQ(FindLineFeedBefore(v, from), std::max(back, 0)) << "before " << from;
    }
}

}  // namespace
