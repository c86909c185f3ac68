/*
 * Checks how characters and key names turn into key strokes, each a scan code with a character
 * byte, and how UTF-8 text is split into code points. The tests share no state and need no machine
 * or host. Lookups that can fail return an empty optional, so the tests cover both what is found
 * and what is refused.
 */
#include <gtest/gtest.h>

#include "hosts/dos_keys.h"

namespace {

TEST(DosKeys, EveryPrintableAsciiCharacterHasItsKeysScanCode) {
    // Each key of the US layout with its two characters.
    const struct {
        uint8_t scan;
        char plain, shifted;
    } keys[] = {
        {2, '1', '!'},  {3, '2', '@'},  {4, '3', '#'},  {5, '4', '$'},  {6, '5', '%'},  {7, '6', '^'},
        {8, '7', '&'},  {9, '8', '*'},  {10, '9', '('}, {11, '0', ')'}, {12, '-', '_'}, {13, '=', '+'},
        {16, 'q', 'Q'}, {17, 'w', 'W'}, {18, 'e', 'E'}, {19, 'r', 'R'}, {20, 't', 'T'}, {21, 'y', 'Y'},
        {22, 'u', 'U'}, {23, 'i', 'I'}, {24, 'o', 'O'}, {25, 'p', 'P'}, {26, '[', '{'}, {27, ']', '}'},
        {30, 'a', 'A'}, {31, 's', 'S'}, {32, 'd', 'D'}, {33, 'f', 'F'}, {34, 'g', 'G'}, {35, 'h', 'H'},
        {36, 'j', 'J'}, {37, 'k', 'K'}, {38, 'l', 'L'}, {39, ';', ':'}, {40, '\'', '"'}, {41, '`', '~'},
        {43, '\\', '|'}, {44, 'z', 'Z'}, {45, 'x', 'X'}, {46, 'c', 'C'}, {47, 'v', 'V'}, {48, 'b', 'B'},
        {49, 'n', 'N'}, {50, 'm', 'M'}, {51, ',', '<'}, {52, '.', '>'}, {53, '/', '?'}, {57, ' ', ' '},
    };
    int seen[128] = {};
    for (const auto& k : keys) {
        EXPECT_EQ(ScanCodeForCharacter(static_cast<uint8_t>(k.plain)), k.scan) << k.plain;
        EXPECT_EQ(ScanCodeForCharacter(static_cast<uint8_t>(k.shifted)), k.scan) << k.shifted;
        seen[static_cast<int>(k.plain)] = seen[static_cast<int>(k.shifted)] = 1;
    }
    // The table above covers all of printable ASCII, so nothing is missing.
    for (int c = 32; c < 127; ++c) EXPECT_TRUE(seen[c]) << "no key for '" << static_cast<char>(c) << "'";
}

TEST(DosKeys, KeyForCharacterSweep) {
    for (int c = 0; c < 256; ++c) {
        std::optional<KeyStroke> key = KeyForCharacter(static_cast<uint8_t>(c));
        // Control codes and DEL get no key stroke at all, unlike the characters above 127, which
        // get one without a scan code.
        if (c < 32 || c == 127) {
            EXPECT_FALSE(key) << c;
            continue;
        }
        ASSERT_TRUE(key) << c;
        EXPECT_EQ(key->ch, c);
        if (c < 127) {
            EXPECT_NE(key->scan, 0) << c;
        } else {
            // No key of the US layout carries these, so the stroke holds the character alone, with
            // scan code 0.
            EXPECT_EQ(key->scan, 0) << c;
        }
    }
}

TEST(DosKeys, NamesAreFoundInAnyLetterCase) {
    EXPECT_EQ(KeyForName("PGDN")->scan, 81);
    EXPECT_EQ(KeyForName("pgdn")->scan, 81);
    // F1 has scan code 59, so F7 is 59 + 6 = 65.
    EXPECT_EQ(KeyForName("f7")->scan, 65);
    EXPECT_EQ(KeyForName("ESC")->ch, 27);
    ASSERT_TRUE(KeyForName("ctrlbreak"));
    EXPECT_TRUE(IsCtrlBreak(*KeyForName("ctrlbreak")));
    EXPECT_FALSE(KeyForName("F0"));
    // The whole name has to match: a known name with something after it finds nothing.
    EXPECT_FALSE(KeyForName("Enter2"));
    EXPECT_FALSE(KeyForName(""));
}

TEST(DosKeys, Utf8DecodingSurvivesBrokenInput) {
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(DecodeUtf8("aé€😀"), (std::vector<char32_t>{U'a', U'é', U'€', U'😀'}));
    // A lone continuation byte, a cut sequence and a bad lead byte each
    // stand for themselves and decoding goes on.
    EXPECT_EQ(DecodeUtf8("\x80x"), (std::vector<char32_t>{0x80, U'x'}));
    EXPECT_EQ(DecodeUtf8("\xC3"), (std::vector<char32_t>{0xC3}));
    // E2 announces three bytes but only two are there. It stands for itself, and decoding resumes
    // at the very next byte, so 82 comes out as well instead of being swallowed.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), (std::vector<char32_t>{0xE2, 0x82}));
    EXPECT_EQ(DecodeUtf8("\xFFz"), (std::vector<char32_t>{0xFF, U'z'}));
}

}  // namespace
