// The harness that scenario tests start the programs with, checked against
// ordinary system programs.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

TEST(RunProgram, CapturesOutputErrorsAndStatus) {
    RunResult ok = RunProgram("/bin/echo", {"two words", "*"});
    EXPECT_TRUE(ok.started);
    EXPECT_EQ(ok.exitCode, 0);
    EXPECT_EQ(ok.out, "two words *\n") << "arguments reach the program unchanged, no shell between";
    EXPECT_EQ(ok.err, "");

    // ls does start, so its own status and message come back; for a program that cannot be
    // started, below, started is false and err names it.
    RunResult failed = RunProgram("/bin/ls", {"/no/such/path"});
    EXPECT_EQ(failed.exitCode, 2);
    EXPECT_NE(failed.err.find("/no/such/path"), std::string::npos);
    EXPECT_EQ(failed.out, "");

    RunResult missing = RunProgram("/no/such/program", {});
    EXPECT_FALSE(missing.started);
    EXPECT_NE(missing.err.find("/no/such/program"), std::string::npos);
}

TEST(RunProgram, RunsInTheGivenFolderWithTheGivenEnvironment) {
    TempDir dir;
    RunOptions options;
    options.workDir = dir.path();
    RunResult pwd = RunProgram("/bin/pwd", {}, options);
    EXPECT_EQ(pwd.out, dir.path() + "\n");

    options.env = {"KALDER_PRINTER=out.prn"};
    options.unsetEnv = {"HOME"};
    RunResult env = RunProgram("/usr/bin/env", {}, options);
    // The newline on both sides pins a whole line of env's output, so that a longer name ending in
    // the same letters does not count.
    EXPECT_NE(env.out.find("\nKALDER_PRINTER=out.prn\n"), std::string::npos);
    EXPECT_EQ(env.out.find("\nHOME="), std::string::npos);
    EXPECT_NE(env.out.find("PATH="), std::string::npos) << "the rest of the environment stays";
}

TEST(RunProgram, StandardInputIsEmptyFedOrClosed) {
    RunResult empty = RunProgram("/bin/cat", {});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");

    RunOptions feed;
    // cat writes back while it is still being fed, so the harness has to read between writes;
    // feeding the whole input first would leave both sides blocked on full pipes.
    feed.input = std::string(200000, 'k') + "\n";  // more than a pipe holds
    RunResult fed = RunProgram("/bin/cat", {}, feed);
    EXPECT_EQ(fed.exitCode, 0);
    EXPECT_EQ(fed.out, feed.input);

    RunOptions closed;
    // Unlike the empty input above, where cat meets the end at once and succeeds, a closed
    // descriptor makes its read fail.
    closed.closeStdin = true;
    RunResult noInput = RunProgram("/bin/cat", {}, closed);
    EXPECT_NE(noInput.exitCode, 0);
    EXPECT_NE(noInput.err, "");
}

TEST(RunProgram, AProgramThatRunsTooLongIsKilled) {
    RunOptions options;
    options.timeoutMs = 300;
    RunResult r = RunProgram("/bin/sleep", {"30"}, options);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.signal, SIGKILL);
    // A process ended by a signal has no exit status of its own, so exitCode is a value outside 0
    // to 255.
    EXPECT_EQ(r.exitCode, -1);
}

}  // namespace
