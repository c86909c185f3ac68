/*
 * Checks the frame, width and text of the closing banner, and the version in its third line.
 */
#include <gtest/gtest.h>

#include "machine/version.h"
#include "shell/banner.h"

TEST(Banner, IsADoubleLineBoxOfSevenLinesOf54Characters) {
    const auto& b = ClosingBanner();
    for (const std::string& line : b) ASSERT_EQ(line.size(), 54u) << line;
    // Two corners and 52 bars make 54 characters, written as code page 437 bytes.
    EXPECT_EQ(b[0], "\xC9" + std::string(52, '\xCD') + "\xBB");
    EXPECT_EQ(b[6], "\xC8" + std::string(52, '\xCD') + "\xBC");
    for (int i = 1; i <= 5; ++i) {
        const std::string& line = b[static_cast<size_t>(i)];
        EXPECT_EQ(line.front(), '\xBA');
        EXPECT_EQ(line.back(), '\xBA');
        // Text centred: padded with blanks on both sides.
        EXPECT_EQ(line[1], ' ');
        EXPECT_EQ(line[52], ' ');
        // The search starts after the left border, so a line of blanks would first stop at the
        // right border, column 53.
        EXPECT_NE(line.find_first_not_of(' ', 1), 53u) << "line " << i << " has no text";
    }
}

TEST(Banner, ShowsTheProgramsVersion) {
    EXPECT_NE(ClosingBanner()[2].find(std::string("Version ") + kKalderVersion), std::string::npos)
        << ClosingBanner()[2];
}
