/*
 * Checks that UpperCase changes the 26 bytes a to z and passes the other 230 byte values through,
 * zero and those above 127 included.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/upper_case.h"

TEST(UpperCase, ChangesOnlyTheLettersAToZ) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string expected = all;
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (size_t i = 0; i < lower.size(); ++i) expected[static_cast<uint8_t>(lower[i])] = upper[i];

    std::string result = UpperCase(all);
    ASSERT_EQ(result.size(), 256u);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(static_cast<uint8_t>(result[b]), static_cast<uint8_t>(expected[b])) << b;
}

TEST(UpperCase, KeepsCodePage437LettersAndEmbeddedZeros) {
    // The length 5 is needed: without it the string would end before the zero, after two
    // characters.
    EXPECT_EQ(UpperCase(std::string("\x84x\0y\x94", 5)), std::string("\x84X\0Y\x94", 5));
    EXPECT_EQ(UpperCase(""), "");
    EXPECT_EQ(UpperCase("kalder.cfg"), "KALDER.CFG");
}
