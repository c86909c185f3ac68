// What a terminal sends, as the DOS keys and mouse states a program reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/dos_keys.h"
#include "hosts/terminal/terminal_input.h"

namespace {

// The keys of `bytes` fed at once and taken once the Esc wait is over.
std::vector<KeyStroke> Keys(const std::string& bytes) {
    TerminalInput input;
    input.Feed(bytes, 1000);
    std::vector<KeyStroke> keys;
    // An Esc at the end of the bytes comes out only when the clock given to Take has reached the
    // feed time plus the wait, so both times count from the same 1000.
    for (const TerminalEvent& e : input.Take(1000 + kEscapeWaitMs)) {
        if (e.key) keys.push_back(*e.key);
    }
    return keys;
}

// Writes each key as numbers, so 'a' with scan code 30 reads "(97,30)" and a failed comparison
// shows control characters legibly too.
std::string Show(const std::vector<KeyStroke>& keys) {
    std::string out;
    for (const KeyStroke& k : keys) out += "(" + std::to_string(k.ch) + "," + std::to_string(k.scan) + ")";
    return out;
}

TEST(TerminalInput, BytesAndSequencesBecomeDosKeys) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<KeyStroke> keys;
    };
    const KeyStroke a{'a', 30}, shiftA{'A', 30};
    // Literals such as "\x1b" "1" are split because a hex escape takes in every hex digit after
    // it: joined, \x1b1 would be one value too big for a char. The 'b' after dropped input proves
    // that reading resumes at the very next byte.
    const Case cases[] = {
        {"letters with their scan codes", "aA", {a, shiftA}},
        {"Enter is CR, and LF too", "\r\n", {{13, 28}, {13, 28}}},
        {"Backspace is DEL or BS", "\x7f\x08", {{8, 14}, {8, 14}}},
        {"Tab", "\t", {{9, 15}}},
        {"a lone Esc", "\x1b", {{27, 1}}},
        {"Esc Esc", "\x1b\x1b", {{27, 1}, {27, 1}}},
        {"Ctrl+A", "\x01", {{1, 30}}},
        {"arrows, both forms", "\x1b[A\x1b[B\x1bOC\x1bOD", {{0, kScanUp}, {0, kScanDown}, {0, kScanRight}, {0, kScanLeft}}},
        {"Home and End, three forms", "\x1b[H\x1b[F\x1bOH\x1b[1~\x1b[4~",
         {{0, kScanHome}, {0, kScanEnd}, {0, kScanHome}, {0, kScanHome}, {0, kScanEnd}}},
        {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
         {{0, kScanIns}, {0, kScanDel}, {0, kScanPgUp}, {0, kScanPgDn}}},
        {"F1 in three forms, F5 and F10", "\x1bOP\x1b[11~\x1b[[A\x1b[15~\x1b[21~",
         {{0, kScanF1}, {0, kScanF1}, {0, kScanF1}, {0, kScanF1 + 4}, {0, kScanF1 + 9}}},
        {"modifiers are ignored", "\x1b[1;5C\x1b[3;2~", {{0, kScanRight}, {0, kScanDel}}},
        {"Alt+x reads as DOS did", "\x1bx\x1b" "1", {{0, 45}, {0, 120}}},
        {"UTF-8 in code page 437", "\xc3\xa9\xc3\x87", {{130, 0}, {128, 0}}},
        {"characters code page 437 lacks are dropped", "\xe2\x82\xac" "b", {{'b', 48}}},
        {"unknown sequences are dropped", "\x1b[99~\x1b[?1;2c" "b", {{'b', 48}}},
        {"a tilde is a tilde", "~", {{'~', 41}}},
    };
    // Keys makes a new TerminalInput for each case, so bytes left pending by one cannot leak into
    // the next.
    for (const Case& c : cases) {
        EXPECT_EQ(Show(Keys(c.bytes)), Show(c.keys)) << c.what;
    }
}

TEST(TerminalInput, AnEscWaitsToBeToldFromTheStartOfASequence) {
    TerminalInput input;
    input.Feed("\x1b", 100);
    EXPECT_TRUE(input.Take(100).empty());
    // The due time is a point on the caller's clock, not a time remaining.
    EXPECT_EQ(input.EscapeDueMs(), 100 + kEscapeWaitMs);
    // The rest of an arrow key arrives in a second read.
    input.Feed("[D", 110);
    std::vector<TerminalEvent> events = input.Take(110);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key->scan, kScanLeft);
    // The Esc was used up by the arrow key, so no deadline may be left behind.
    EXPECT_EQ(input.EscapeDueMs(), std::nullopt);
    // Nothing follows: Esc, once the wait is over.
    input.Feed("\x1b", 200);
    // The limit is inclusive: one millisecond early gives nothing, the exact due time gives the
    // key.
    EXPECT_TRUE(input.Take(200 + kEscapeWaitMs - 1).empty());
    events = input.Take(200 + kEscapeWaitMs);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key->ch, 27);
}

TEST(TerminalInput, ACharacterSplitAcrossReadsIsWaitedFor) {
    TerminalInput input;
    input.Feed("x\xc3", 0);
    // The x must not be held back by the unfinished character behind it; 0xC3 alone is only the
    // first half of a two-byte one.
    std::vector<TerminalEvent> events = input.Take(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key->ch, 'x');
    input.Feed("\xa9", 5);
    events = input.Take(5);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key->ch, 130);
}

TEST(TerminalInput, MouseReportsGiveTheCellAndTheButtonsHeld) {
    TerminalInput input;
    // SGR form: left pressed at column 10, row 5 (1-based), right pressed,
    // left let go, a move with the right held, the wheel, right let go.
    input.Feed("\x1b[<0;10;5M\x1b[<2;11;5M\x1b[<0;11;5m\x1b[<34;20;7M\x1b[<64;1;1M\x1b[<2;20;7m", 0);
    std::vector<TerminalEvent> events = input.Take(0);
    // Six reports give five events, as the wheel gives none. The button mask has 1 for left and 2
    // for right and carries over between reports: 1, 3, 2, then 2 during the move (34 is 32 for
    // motion plus button 2), then 0.
    ASSERT_EQ(events.size(), 5u);
    // Captures the vector by reference, so it reads the new events after the second Take as well.
    const auto at = [&](size_t i) { return *events[i].mouse; };
    EXPECT_EQ(at(0).column, 9);
    EXPECT_EQ(at(0).row, 4);
    EXPECT_EQ(at(0).buttons, 1);
    EXPECT_EQ(at(1).buttons, 3);
    EXPECT_EQ(at(2).buttons, 2);
    EXPECT_EQ(at(3).column, 19);
    EXPECT_EQ(at(3).buttons, 2);
    EXPECT_EQ(at(4).buttons, 0);
    // The older form: a press, then a release of whatever was held.
    input.Feed("\x1b[M !!\x1b[M#))", 1);
    // Each value here is a byte with 32 added: '!' is 33, so column 1, reported as 0; ')' is 41,
    // so column 9, reported as 8. '#' is 35, and code 3 is a release that names no button.
    events = input.Take(1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(at(0).column, 0);
    EXPECT_EQ(at(0).buttons, 1);
    EXPECT_EQ(at(1).column, 8);
    EXPECT_EQ(at(1).buttons, 0);
}

TEST(TerminalInput, EndlessGarbageNeverGrowsWithoutEnd) {
    TerminalInput input;
    std::string garbage = "\x1b[";
    garbage += std::string(1000, '1');
    // The sequence never gets its final byte. A letter such as q could end one, so q arrives as a
    // key only if the parser has given up on the digits by then.
    input.Feed(garbage, 0);
    input.Feed("q", 0);
    std::vector<TerminalEvent> events = input.Take(0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().key->ch, 'q');
    EXPECT_EQ(input.EscapeDueMs(), std::nullopt);
}

}  // namespace
