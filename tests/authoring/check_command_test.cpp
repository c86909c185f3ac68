// kalder --check as an author runs it: the example presentation is clean,
// a broken one gets one "FILE:LINE: message" line per fault and status 65.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Runs the real kalder program with --check in a given folder and judges it from outside, by exit
// status and by what it prints. Findings are expected on standard output and compared whole, while
// the summary and other messages are searched for on standard error. Each test builds its own
// temporary folder, except the one that checks the example presentation.
RunResult Check(const std::string& folder, std::vector<std::string> args = {}) {
    // args is a copy, so the option can go in front of it: {"SHOW.CFG"} becomes --check SHOW.CFG.
    args.insert(args.begin(), "--check");
    RunOptions options;
    options.workDir = folder;
    return RunProgram(BinPath("kalder"), args, options);
}

TEST(CheckCommand, ExamplePresentationIsClean) {
    const RunResult r = Check(std::string(KALDER_SOURCE_DIR) + "/examples/demo");
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("0 findings"), std::string::npos) << r.err;
}

TEST(CheckCommand, ReportsEachFaultAsFileLineMessage) {
    TempDir dir;
    dir.Write("SHOW.CFG", "menu.scr\r\nintro.scr\r\n");
    dir.Write("menu.scr", "O1\r\nRF0 0 639 349\r\nj10 10 100 40 nowhere.scr\r\n");
    dir.Write("intro.scr", "O14\r\nC320 175\r\n");
    // The list is named on the command line, as the folder has no kalder.cfg. Findings follow the
    // order of the list, so menu.scr comes before intro.scr.
    const RunResult r = Check(dir.path(), {"SHOW.CFG"});
    EXPECT_EQ(r.exitCode, 65) << r.err;
    EXPECT_EQ(r.out,
              "menu.scr:3: hotspot target 'nowhere.scr' not found\n"
              "intro.scr:2: 'C' needs 3 numbers; number 3 is missing (read as 0)\n");
    EXPECT_NE(r.err.find("2 screen files checked, 2 findings"), std::string::npos) << r.err;
}

TEST(CheckCommand, SingleScreenFile) {
    TempDir dir;
    dir.Write("one.scr", "O1\r\nX\r\n");
    // A screen file given as the argument is checked by itself, without a list in the folder.
    const RunResult r = Check(dir.path(), {"one.scr"});
    EXPECT_EQ(r.exitCode, 65);
    EXPECT_EQ(r.out, "one.scr:2: 'X' is no command: the line does nothing\n");
}

// Bytes of the files reach the terminal as the PC showed them, never as
// control bytes.
TEST(CheckCommand, QuotesInCodePage437) {
    TempDir dir;
    // Byte 0x1B is a left arrow in code page 437 and 0x82 is an e with an acute accent; both are
    // expected as UTF-8.
    dir.Write("one.scr", "\x1b[2J\r\n\x82t\xE9\r\n");
    const RunResult r = Check(dir.path(), {"one.scr"});
    EXPECT_EQ(r.exitCode, 65);
    EXPECT_EQ(r.out,
              "one.scr:1: '\xE2\x86\x90' is no command: the line does nothing\n"
              "one.scr:2: '\xC3\xA9' is no command: the line does nothing\n");
}

TEST(CheckCommand, MissingListIsNoInput) {
    TempDir dir;
    const RunResult r = Check(dir.path());
    EXPECT_EQ(r.exitCode, 66);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("no screen list: kalder.cfg not found"), std::string::npos) << r.err;
}

TEST(CheckCommand, TooManyArgumentsIsUsage) {
    TempDir dir;
    // Neither file exists, yet the status is 64 and not 66: the wrong count outweighs the missing
    // input.
    EXPECT_EQ(Check(dir.path(), {"a.cfg", "b.cfg"}).exitCode, 64);
}

}  // namespace
