// Number tokens of screen lines: the five-character cut, signs, hex, the low
// 16 bits, error positions, and how the scan moves over blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "services/state.h"

namespace {

struct TokenCase {
    const char* token;
    int16_t value;
    int16_t error;
};

const TokenCase kTokens[] = {
    {"0", 0, 0},
    {"42", 42, 0},
    {"00042", 42, 0},
    {"123456", 12345, 0},  // only five characters count
    {"70000", 4464, 0},    // 70000 - 65536
    {"99999", -31073, 0},  // 0x1869F: low 16 bits 0x869F
    {"+42", 42, 0},
    {"-7", -7, 0},
    {"-32767", -3276, 0},
    {"$FF", 255, 0},
    {"$ff", 255, 0},
    {"$7FFF", 32767, 0},
    {"$8000", -32768, 0},
    {"$FFFF", -1, 0},
    {"-$10", -16, 0},
    {"12a", 0, 3},
    {"1.5", 0, 2},
    {"1-2", 0, 2},
    {"x", 0, 1},
    {"-", 0, 2},  // a sign with no digits: one past the end
    {"$", 0, 2},
    {"$G1", 0, 2},
    {"--1", 0, 2},
    {"12345a", 12345, 0},  // the offending "a" is beyond the five kept characters
};

int16_t FirstNumberOf(const std::string& line) {
    Engine().ScreenLine = line;
    Engine().LinePos = 2;
    return NextNumber();
}

TEST(NextNumber, ConvertsTokens) {
    for (const TokenCase& c : kTokens) {
        Shared().NumberError = -99;
        EXPECT_EQ(FirstNumberOf(std::string("X") + c.token), c.value) << c.token;
        EXPECT_EQ(Shared().NumberError, c.error) << c.token;
    }
}

TEST(NextNumber, EmptyTokenIsZeroWithErrorAtOne) {
    Shared().NumberError = 0;
    EXPECT_EQ(FirstNumberOf("X"), 0);
    EXPECT_EQ(Shared().NumberError, 1);
}

std::vector<int16_t> NumbersOf(const std::string& line, int count) {
    Engine().ScreenLine = line;
    Engine().LinePos = 2;
    std::vector<int16_t> out;
    for (int i = 0; i < count; ++i) out.push_back(NextNumber());
    return out;
}

TEST(NextNumber, ScansTokenByToken) {
    // A blank after the letter is an empty first token worth 0.
    EXPECT_EQ(NumbersOf("C 100 50 20", 4), (std::vector<int16_t>{0, 100, 50, 20}));
    EXPECT_EQ(NumbersOf("C100 50 20", 3), (std::vector<int16_t>{100, 50, 20}));
    // Two blanks make an empty token between them.
    EXPECT_EQ(NumbersOf("L1  2", 3), (std::vector<int16_t>{1, 0, 2}));
    // A long token is cut but the scan still skips all of it.
    EXPECT_EQ(NumbersOf("L123456 7", 2), (std::vector<int16_t>{12345, 7}));
    // Past the end of the line every token is empty.
    EXPECT_EQ(NumbersOf("P5", 3), (std::vector<int16_t>{5, 0, 0}));
    EXPECT_EQ(Shared().NumberError, 1);
}

TEST(NextNumber, MovesPastTheEndingBlank) {
    Engine().ScreenLine = "R 12 345";
    Engine().LinePos = 3;
    EXPECT_EQ(NextNumber(), 12);
    EXPECT_EQ(Engine().LinePos, 6);
    EXPECT_EQ(NextNumber(), 345);
    EXPECT_EQ(Engine().LinePos, 10);
}

TEST(ConvertNumber, SkipsLeadingBlanks) {
    int16_t error = -1;
    EXPECT_EQ(ConvertNumber("  -12", error), -12);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(ConvertNumber("   ", error), 0);
    EXPECT_EQ(error, 4);
}

}  // namespace
