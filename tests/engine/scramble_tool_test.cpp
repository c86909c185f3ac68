// The authoring tool kalder-scramble as a program: its options, exit codes
// and files. Skipped when the tool has not been built.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Runs the built executable as a child process in a temporary folder and judges it by exit code,
// output text and the files it leaves there. Each test gets a fresh fixture, so files pass between
// runs of one test, as in the round trips, but not between tests.
class ScrambleToolTest : public testing::Test {
protected:
    void SetUp() override {
        tool_ = BinPath("kalder-scramble");
        // A missing file and one without execute permission both end here, and a skip in SetUp
        // keeps the test body from running.
        if (access(tool_.c_str(), X_OK) != 0) GTEST_SKIP() << "kalder-scramble is not built";
    }

    RunResult Tool(const std::vector<std::string>& args) {
        RunOptions options;
        // The bare file names in the arguments resolve in the same folder that dir_ writes and
        // reads.
        options.workDir = dir_.path();
        return RunProgram(tool_, args, options);
    }

    std::string tool_;
    TempDir dir_;
};

TEST_F(ScrambleToolTest, ScreenFileRoundTrip) {
    const std::string plain = " scrambled\r\nO4\r\nC10 10 5\r\nYi\\\r\n";
    dir_.Write("a.scr", plain);
    RunResult r = Tool({"a.scr", "b.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string stored = dir_.Read("b.scr");
    ASSERT_EQ(stored.size(), plain.size());
    // The cast matters where char is signed: 0xD1 would otherwise compare as -47, not 209.
    EXPECT_EQ(static_cast<uint8_t>(stored[0]), 0xD1);
    EXPECT_EQ(stored.find("C10"), std::string::npos);

    r = Tool({"--unscramble", "b.scr", "c.scr"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir_.Read("c.scr"), plain);
}

TEST_F(ScrambleToolTest, LiveTextRoundTrip) {
    dir_.Write("t.txt", "Hello\r\nworld\r\n");
    ASSERT_EQ(Tool({"--live-text", "t.txt", "t.scr"}).exitCode, 0);
    EXPECT_EQ(dir_.Read("t.scr").substr(0, 2), "\xD1\xD3");
    ASSERT_EQ(Tool({"--unscramble", "--live-text", "t.scr", "back.txt"}).exitCode, 0);
    EXPECT_EQ(dir_.Read("back.txt"), "Hello\r\nworld\r\n");
}

TEST_F(ScrambleToolTest, ErrorsAndUsage) {
    dir_.Write("plain.scr", "C10 10 5\r\n");
    // Exit code 1 goes with files that cannot be converted, 64 with a wrong command line.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* errPart;
    } cases[] = {
        {{"plain.scr", "out.scr"}, 1, "must start with a blank"},
        {{"missing.scr", "out.scr"}, 1, "missing.scr"},
        {{"--unscramble", "plain.scr", "out.scr"}, 1, "not a scrambled screen file"},
        {{"--frobnicate", "a", "b"}, 64, "unknown option '--frobnicate'"},
        {{"only-one"}, 64, "IN and OUT"},
    };
    for (const auto& c : cases) {
        RunResult r = Tool(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args[0];
        EXPECT_NE(r.err.find(c.errPart), std::string::npos) << c.args[0] << ": " << r.err;
        // The first line feed must also be the last character, so the message is exactly one line.
        // The check before it ensures there is text at all.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    EXPECT_TRUE(dir_.Read("out.scr").empty());
}

TEST_F(ScrambleToolTest, HelpAndVersion) {
    RunResult help = Tool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: kalder-scramble"), std::string::npos);
    EXPECT_NE(help.out.find("blank"), std::string::npos);
    RunResult version = Tool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the version itself open.
    EXPECT_EQ(version.out.rfind("kalder-scramble ", 0), 0u);
}

}  // namespace
