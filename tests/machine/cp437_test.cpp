/*
 * Checks the CP437 tables in both directions, byte to character and back, and the conversion of
 * whole strings to UTF-8.
 */
#include <gtest/gtest.h>

#include <set>

#include "machine/cp437.h"

TEST(Cp437, EveryByteHasItsOwnCharacterAndMapsBack) {
    std::set<char32_t> seen;
    // Byte 0 is left out; the round trip is required from 1 to 255.
    for (int b = 1; b < 256; ++b) {
        char32_t u = Cp437ToUnicode(static_cast<uint8_t>(b));
        EXPECT_TRUE(seen.insert(u).second) << "byte " << b << " repeats a character";
        EXPECT_EQ(UnicodeToCp437(u), b) << b;
    }
}

TEST(Cp437, KnownCharacters) {
    EXPECT_EQ(Cp437ToUnicode(0x01), U'☺');
    EXPECT_EQ(Cp437ToUnicode(0x7F), U'⌂');
    EXPECT_EQ(Cp437ToUnicode(0x80), U'Ç');
    EXPECT_EQ(Cp437ToUnicode(0xC9), U'╔');
    EXPECT_EQ(Cp437ToUnicode(0xCD), U'═');
    EXPECT_EQ(Cp437ToUnicode(0xE1), U'ß');
    EXPECT_EQ(Cp437ToUnicode(0xFE), U'■');
    EXPECT_EQ(UnicodeToCp437(U'é'), 0x82);
    // -1 lies outside the byte range, so it cannot be taken for a character.
    EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

TEST(Cp437, Utf8ConversionOfABoxLine) {
    EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB ok"), "╔═╗ ok");
    EXPECT_EQ(Cp437ToUtf8(""), "");
}
