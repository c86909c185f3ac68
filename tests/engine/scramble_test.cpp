// The scrambling table: one-to-one over every byte an author's file can
// hold, never producing a line end or an end-of-file mark, with the three
// substitutions and the markers where the tool relies on them; and whole
// files scrambled and unscrambled as the tool does it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/scramble.h"
#include "engine/scramble_file.h"

namespace {

// Checks the byte mapping over its whole range in both directions, then whole buffers built on it,
// without touching files. The buffer functions return success as a bool and fill an output vector
// and an error text, so each round trip feeds one call's output into the next. The byte values 10,
// 13 and 26 are kept apart throughout.
bool IsReserved(int b) { return b == 10 || b == 13 || b == 26; }

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The reserved values are skipped because they have no round trip: 10 scrambles to itself, but
// unscrambling never yields 10. The counter is an int, since a uint8_t could not reach 256 and the
// loop would not end.
TEST(Scramble, RoundTripsEveryByteThatCanOccur) {
    for (int b = 0; b < 256; ++b) {
        if (IsReserved(b)) continue;
        uint8_t stored = ScrambleByte(static_cast<uint8_t>(b));
        EXPECT_FALSE(IsReserved(stored)) << "plain " << b << " scrambles to " << int{stored};
        EXPECT_EQ(UnscrambleByte(stored), b) << "plain " << b;
    }
}

// Stored 10, 13 and 26 must also unscramble to unreserved values, but scrambling those need not
// lead back: 10 gives 'Y', while 'Y' is stored as 187.
TEST(Scramble, StoredBytesMapOneToOne) {
    for (int s = 0; s < 256; ++s) {
        uint8_t plain = UnscrambleByte(static_cast<uint8_t>(s));
        EXPECT_FALSE(IsReserved(plain)) << "stored " << s << " unscrambles to " << int{plain};
        if (!IsReserved(s)) {
            EXPECT_EQ(ScrambleByte(plain), s) << "stored " << s;
        }
    }
}

// A blank is stored as 0xD1, so the offset is 0xD1 - 0x20 = 177. Plain 'Y' (89) would become 266,
// which wraps to 10, a line feed, so it takes 10 + 177 = 187 instead. Likewise the backslash would
// land on 13 and 'i' on 26.
TEST(Scramble, SubstitutesTheThreeForbiddenResults) {
    // Stored bytes whose plain subtraction would give LF, CR and the DOS
    // end-of-file mark.
    EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>(10 + kScrambleOffset)), 'Y');
    EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>(13 + kScrambleOffset)), '\\');
    EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>(26 + kScrambleOffset)), 'i');
    // Any other stored byte is just the subtraction.
    EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>('C' + kScrambleOffset)), 'C');
    EXPECT_EQ(UnscrambleByte(static_cast<uint8_t>('Z' + kScrambleOffset)), 'Z');
}

TEST(Scramble, MarkersAndLineEnds) {
    EXPECT_EQ(ScrambleByte(' '), kScrambledScreenMarker);
    EXPECT_EQ(ScrambleByte('"'), kScrambledTextMarker2);
    EXPECT_EQ(UnscrambleByte(kScrambledScreenMarker), ' ');
    // Line ends pass through unchanged, but UnscrambleByte does not return them, so unscrambling a
    // whole file has to keep them apart.
    EXPECT_EQ(ScrambleByte(10), 10);
    EXPECT_EQ(ScrambleByte(13), 13);
}

TEST(ScrambleFile, ScreenFileRoundTrip) {
    std::string plain = " scrambled\r\nYi\\ C10 10 5\r\nL0 0 9 9\nlast";
    std::vector<uint8_t> stored, back;
    std::string error;
    ASSERT_TRUE(ScrambleFileBytes(Bytes(plain), ScrambledKind::ScreenFile, stored, error)) << error;
    ASSERT_EQ(stored.size(), plain.size());
    EXPECT_EQ(stored[0], 0xD1);
    for (size_t i = 0; i < plain.size(); ++i) {
        bool lineEnd = plain[i] == '\r' || plain[i] == '\n';
        EXPECT_EQ(stored[i] == plain[i], lineEnd) << "byte " << i;
    }
    ASSERT_TRUE(UnscrambleFileBytes(stored, ScrambledKind::ScreenFile, back, error)) << error;
    EXPECT_EQ(back, Bytes(plain));
}

TEST(ScrambleFile, LiveTextGetsItsMarker) {
    std::string plain = "Hello\r\nworld\r\n";
    std::vector<uint8_t> stored, back;
    std::string error;
    ASSERT_TRUE(ScrambleFileBytes(Bytes(plain), ScrambledKind::LiveText, stored, error)) << error;
    // Two marker bytes go in front, the stored forms of a blank and a quote. A screen file does
    // not grow, because its own leading blank becomes the marker.
    ASSERT_EQ(stored.size(), plain.size() + 2);
    EXPECT_EQ(stored[0], 0xD1);
    EXPECT_EQ(stored[1], 0xD3);
    ASSERT_TRUE(UnscrambleFileBytes(stored, ScrambledKind::LiveText, back, error)) << error;
    EXPECT_EQ(back, Bytes(plain));
}

TEST(ScrambleFile, ATrailingEndOfFileMarkIsLeftOut) {
    std::vector<uint8_t> stored, back;
    std::string error;
    ASSERT_TRUE(ScrambleFileBytes(Bytes(" P1 1\r\n\x1A"), ScrambledKind::ScreenFile, stored, error));
    ASSERT_TRUE(UnscrambleFileBytes(stored, ScrambledKind::ScreenFile, back, error));
    EXPECT_EQ(back, Bytes(" P1 1\r\n"));
}

TEST(ScrambleFile, RefusesWhatCannotBeScrambled) {
    struct Case {
        const char* name;
        std::string plain;
        ScrambledKind kind;
        const char* errorPart;
    };
    // Offsets count from zero. The literals are split after \x1A because a hex escape would
    // otherwise take in the "1" or "b" that follows.
    const Case cases[] = {
        {"first byte not a blank", "C10 10 5\r\n", ScrambledKind::ScreenFile, "start with a blank"},
        {"too short to be noticed", " P", ScrambledKind::ScreenFile, "longer than 2 bytes"},
        {"end-of-file mark inside", std::string(" P1\x1A" "1\r\n"), ScrambledKind::ScreenFile, "offset 3"},
        {"end-of-file mark in Live Text", std::string("a\x1A" "b"), ScrambledKind::LiveText, "offset 1"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        std::string error;
        EXPECT_FALSE(ScrambleFileBytes(Bytes(c.plain), c.kind, out, error)) << c.name;
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ScrambleFile, RefusesToUnscrambleUnmarkedFiles) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(UnscrambleFileBytes(Bytes("C10 10 5"), ScrambledKind::ScreenFile, out, error));
    // The marker is there, but a screen file needs more than two bytes to count as scrambled. Live
    // Text needs 0xD3 as its second byte, and its marker alone is accepted as an empty text.
    EXPECT_FALSE(UnscrambleFileBytes(Bytes("\xD1" "A"), ScrambledKind::ScreenFile, out, error));
    EXPECT_FALSE(UnscrambleFileBytes(Bytes("\xD1" "Abc"), ScrambledKind::LiveText, out, error));
    EXPECT_TRUE(UnscrambleFileBytes(Bytes("\xD1\xD3"), ScrambledKind::LiveText, out, error));
    EXPECT_TRUE(out.empty());
}

}  // namespace
