/*
 * Checks how the text of an input script becomes timed steps. ParseScript turns lines into
 * ScriptSteps that carry their kind, arguments, source line and due time, and LoadScript does the
 * same from a file, putting the file's name in its errors. Parse and Keys shorten the tests of
 * good scripts; the test of malformed lines calls ParseScript directly and compares the message.
 * Due times run on from step to step, so a step's time depends on those before it.
 */
#include <gtest/gtest.h>

#include "hosts/headless/script.h"
#include "machine/devices.h"
#include "support/temp_dir.h"

namespace {

Script Parse(std::string_view text) {
    Script script;
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a Script. After a failure the caller goes on with whatever steps there are.
    EXPECT_TRUE(ParseScript(text, script, error)) << error;
    return script;
}

std::vector<std::pair<int, int>> Keys(const ScriptStep& step) {
    std::vector<std::pair<int, int>> keys;
    // Pairs of character code and scan code, which compare and print without help from KeyStroke.
    for (const KeyStroke& k : step.keys) keys.emplace_back(k.ch, k.scan);
    return keys;
}

using KeyList = std::vector<std::pair<int, int>>;

TEST(Script, KeyStepsGiveTheDosKey) {
    // The scan code names the physical key, so a and A share 30 and # has that of the 3 key, 4.
    // Keys without a character, such as Up, give 0 and the scan code; é gives its character code
    // and scan 0. A key name need not match in case, as enter shows.
    const struct {
        const char* line;
        KeyList keys;
    } cases[] = {
        {"key a", {{'a', 30}}},
        {"key A", {{'A', 30}}},
        {"key 7", {{'7', 8}}},
        {"key ?", {{'?', 53}}},
        {"key #", {{'#', 4}}},  // a key, not a comment
        {"key Enter", {{13, 28}}},
        {"key enter", {{13, 28}}},
        {"key Esc", {{27, 1}}},
        {"key Backspace", {{8, 14}}},
        {"key Tab", {{9, 15}}},
        {"key Space", {{32, 57}}},
        {"key Up", {{0, 72}}},
        {"key Down", {{0, 80}}},
        {"key Left", {{0, 75}}},
        {"key Right", {{0, 77}}},
        {"key Home", {{0, 71}}},
        {"key End", {{0, 79}}},
        {"key PgUp", {{0, 73}}},
        {"key PgDn", {{0, 81}}},
        {"key Ins", {{0, 82}}},
        {"key Del", {{0, 83}}},
        {"key F1", {{0, 59}}},
        {"key F10", {{0, 68}}},
        {"key é", {{130, 0}}},   // UTF-8 in the script, code page 437 in the machine
        {"key Enter  # comment", {{13, 28}}},
    };
    for (const auto& c : cases) {
        Script s = Parse(c.line);
        ASSERT_EQ(s.steps.size(), 1u) << c.line;
        EXPECT_EQ(s.steps[0].kind, StepKind::Key) << c.line;
        EXPECT_EQ(Keys(s.steps[0]), c.keys) << c.line;
    }
}

// `type` keeps the whole rest of the line and makes a step of each
// character, falling due 50 ms apart like `key` steps.
TEST(Script, TypeMakesAStepOfEachCharacterOfTheRestOfTheLine) {
    const std::string first = "Hello, World!  # not a comment";
    Script s = Parse("type " + first + "\r\ntype  x \nkey Enter\n");
    ASSERT_EQ(s.steps.size(), first.size() + 3 + 1);
    std::string typed;
    for (size_t i = 0; i < s.steps.size(); ++i) {
        const ScriptStep& step = s.steps[i];
        ASSERT_EQ(step.keys.size(), 1u) << i;
        EXPECT_EQ(step.dueMs, 50 * (i + 1)) << i;
        typed += static_cast<char>(step.keys[0].ch);
        if (i < first.size()) {
            EXPECT_EQ(step.kind, StepKind::Type);
            EXPECT_EQ(step.line, 1);
            EXPECT_EQ(step.text, "type " + first);
        }
    }
    EXPECT_EQ(typed, first + " x \r");
    EXPECT_EQ(Keys(s.steps[0]), (KeyList{{'H', 35}}));
    EXPECT_EQ(Keys(s.steps[5]), (KeyList{{',', 51}}));
    EXPECT_EQ(Keys(s.steps[first.size() + 1]), (KeyList{{'x', 45}}));
    EXPECT_EQ(s.steps[first.size() + 1].line, 2);
}

TEST(Script, MouseButtonSnapAndWaitSteps) {
    Script s = Parse(
        "mouse 10 -20\n"
        "press left\n"
        "release right\n"
        "click middle # centre\n"
        "wait 250\n"
        "snap out/first.png\n");
    ASSERT_EQ(s.steps.size(), 6u);
    EXPECT_EQ(s.steps[0].kind, StepKind::Mouse);
    // Coordinates may be negative; the parser does not hold them to the screen.
    EXPECT_EQ(s.steps[0].x, 10);
    EXPECT_EQ(s.steps[0].y, -20);
    EXPECT_EQ(s.steps[1].kind, StepKind::Press);
    EXPECT_EQ(s.steps[1].button, kLeftButton);
    EXPECT_EQ(s.steps[2].kind, StepKind::Release);
    EXPECT_EQ(s.steps[2].button, kRightButton);
    EXPECT_EQ(s.steps[3].kind, StepKind::Click);
    EXPECT_EQ(s.steps[3].button, kMiddleButton);
    EXPECT_EQ(s.steps[4].kind, StepKind::Wait);
    EXPECT_EQ(s.steps[4].waitMs, 250u);
    EXPECT_EQ(s.steps[5].kind, StepKind::Snap);
    EXPECT_EQ(s.steps[5].file, "out/first.png");
}

TEST(Script, StepsFallDueEvery50MsAndWaitsPushTheRestBack) {
    Script s = Parse(
        "# heading\n"
        "key a\n"
        "\n"
        "key b\n"
        "wait 1000\n"
        "key c\n"
        "wait 10\n"
        "wait 5\n"
        "snap x.png\n");
    std::vector<uint64_t> due;
    std::vector<int> lines;
    for (const ScriptStep& step : s.steps) {
        due.push_back(step.dueMs);
        lines.push_back(step.line);
    }
    // A wait falls due its own length after the step before, in place of the usual 50 ms: b at
    // 100, wait 1000 at 1100, c at 1150, then 1160 and 1165. Comments and blank lines take no time
    // but count as lines.
    EXPECT_EQ(due, (std::vector<uint64_t>{50, 100, 1100, 1150, 1160, 1165, 1215}));
    EXPECT_EQ(lines, (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(s.steps[2].text, "wait 1000");
}

TEST(Script, MalformedLinesAreRejectedByLine) {
    // Step and button names must match in case, unlike the key name enter above. Both too few and
    // too many arguments are errors, and a number must be whole, in range and have nothing after
    // it.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"key a\njump 3", "line 2: unknown step 'jump'"},
        {"Key a", "line 1: unknown step 'Key'"},
        {"key", "line 1: needs an argument"},
        {"key Entr", "line 1: unknown key name 'Entr'"},
        {"key F11", "line 1: unknown key name 'F11'"},
        {"key a b", "line 1: unexpected 'b'"},
        {"key €", "line 1: cannot type U+20AC"},
        {"type", "line 1: needs text to type"},
        {"type tab\there", "line 1: cannot type U+0009"},
        {"mouse 10", "line 1: needs 2 arguments"},
        {"mouse 10 y", "line 1: needs two whole numbers X Y"},
        {"mouse 1.5 2", "line 1: needs two whole numbers X Y"},
        {"mouse 1 2 3", "line 1: unexpected '3'"},
        {"press", "line 1: needs an argument"},
        {"click Left", "line 1: unknown button 'Left'"},
        {"release both", "line 1: unknown button 'both'"},
        {"wait", "line 1: needs an argument"},
        {"wait -5", "line 1: needs milliseconds"},
        {"wait 5s", "line 1: needs milliseconds"},
        {"wait 99999999999", "line 1: needs milliseconds"},
        {"snap", "line 1: needs an argument"},
        {"\n\n# c\n  snap a.png b.png", "line 4: unexpected 'b.png'"},
    };
    for (const auto& c : cases) {
        Script script;
        script.steps.resize(1);  // must stay as it was
        std::string error;
        EXPECT_FALSE(ParseScript(c.text, script, error)) << c.text;
        // The comparison covers the start alone, so a message may go on after the part given here.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
        EXPECT_EQ(script.steps.size(), 1u) << c.text;
    }
}

TEST(Script, EmptyScriptsAndComments) {
    EXPECT_TRUE(Parse("").steps.empty());
    EXPECT_TRUE(Parse("\n   \n# only a comment\r\n\t# another\n").steps.empty());
    Script noFinalNewline = Parse("key a\nkey b");
    EXPECT_EQ(noFinalNewline.steps.size(), 2u);
}

TEST(Script, LoadReadsFilesAndReportsTheirName) {
    TempDir dir;
    dir.Write("good.txt", "key a\r\nwait 10\r\n");
    dir.Write("bad.txt", "key a\nmouse x\n");
    Script script;
    std::string error;
    ASSERT_TRUE(LoadScript(dir.File("good.txt"), script, error)) << error;
    EXPECT_EQ(script.steps.size(), 2u);
    EXPECT_FALSE(LoadScript(dir.File("bad.txt"), script, error));
    EXPECT_NE(error.find("bad.txt: line 2"), std::string::npos) << error;
    EXPECT_FALSE(LoadScript(dir.File("missing.txt"), script, error));
    EXPECT_NE(error.find("missing.txt"), std::string::npos) << error;
    // On Linux a folder can often be opened for reading and fails at the first read, so a loader
    // that checked the opening alone could take it for an empty script.
    EXPECT_FALSE(LoadScript(dir.path(), script, error)) << "a folder is no script";
}

}  // namespace
