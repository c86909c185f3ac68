// The command table that tools read screen files by covers exactly the
// letters the interpreter carries out, and tells their argument shapes
// apart by sub-letter as the handlers do.
#include <gtest/gtest.h>

#include <string>

#include "engine/command_syntax.h"
#include "engine/interpreter.h"

namespace {

// Checks the lookup by itself, without running a screen file. One test sweeps all 256 byte values
// and compares the table with the interpreter's own letter check, and the other compares the found
// entry field by field for sample lines.
TEST(CommandSyntax, KnowsEveryLetterTheInterpreterCarriesOut) {
    for (int c = 0; c < 256; ++c) {
        // The braces build a string of exactly three characters, so byte 0 is tested as a letter
        // too instead of ending the text.
        const std::string line = {static_cast<char>(c), ' ', ' '};
        // Fails in both directions: a letter in the table that the interpreter ignores, or one it
        // carries out that the table lacks.
        EXPECT_EQ(FindCommandSyntax(line) != nullptr, IsCommandLetter(static_cast<char>(c))) << "letter " << c;
    }
}

TEST(CommandSyntax, SubLettersPickTheShape) {
    struct Case {
        const char* line;
        // Positions count from 1, so "S440 100" gives 2 and "KC0" gives 3. Optional numbers are
        // not included in `numbers`.
        int firstNumber, numbers, optional;
        FollowingLines follows;
        // False for an unknown sub-letter such as "Kx", which must still find an entry.
        bool doesSomething;
    };
    const Case cases[] = {
        {"KC0 0 1 1 5 5", 3, 6, 1, FollowingLines::None, true},
        {"KF0 0 1 1", 3, 4, 1, FollowingLines::None, true},
        {"KA0 0 1 1 5", 3, 5, 1, FollowingLines::Path, true},
        {"KZ0 0 1 1 0 0 2 2", 3, 8, 0, FollowingLines::None, true},
        {"Kx0 0 1 1 5 5", 3, 6, 1, FollowingLines::None, false},
        {"te0 0 DEFAULT", 3, 2, 0, FollowingLines::TextBlock, true},
        {"tv0 0 9 9 DEFAULT", 3, 4, 0, FollowingLines::LiveText, true},
        {"we5 0 0 9 9", 3, 5, 0, FollowingLines::None, true},
        {"wv", 3, 0, 1, FollowingLines::None, true},
        {"mode6", 5, 1, 0, FollowingLines::None, true},
        // Four characters: the number starts at character 2.
        {"mo12", 2, 1, 0, FollowingLines::None, true},
        {"HYPIC.PCX", 3, 0, 0, FollowingLines::None, true},
        {"HxPIC.PCX", 3, 0, 0, FollowingLines::None, false},
        {"Yi10 10 5 CAT", 3, 3, 0, FollowingLines::Answer, true},
        {"S440 100", 2, 2, 0, FollowingLines::Tune, true},
    };
    for (const Case& c : cases) {
        const CommandSyntax* s = FindCommandSyntax(c.line);
        // Stops the whole test, since the checks below dereference the pointer.
        ASSERT_NE(s, nullptr) << c.line;
        EXPECT_EQ(s->firstNumber, c.firstNumber) << c.line;
        EXPECT_EQ(s->numbers, c.numbers) << c.line;
        EXPECT_EQ(s->optionalNumbers, c.optional) << c.line;
        EXPECT_EQ(s->follows, c.follows) << c.line;
        EXPECT_EQ(s->doesSomething, c.doesSomething) << c.line;
    }
}

}  // namespace
