// The player starting programs, seen from outside: a screen list entry and
// a screen command that name a program found along PATH, and a player asked
// to end while its child runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "scenario/player_scenario.h"
#include "support/program_probe.h"

namespace {

// The environment of a player whose PATH leads to the folder "bin" of `dir`
// and whose probe children record their runs in "probe.txt".
std::vector<std::string> ProbeEnvironment(const TempDir& dir, std::vector<std::string> more = {}) {
    more.push_back("PATH=" + dir.File("bin") + ":/usr/bin:/bin");
    more.push_back("PROBE_OUT=" + dir.File("probe.txt"));
    return more;
}

}  // namespace

TEST(Programs, AListEntryAndAScreenCommandRunTheirPrograms) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    ASSERT_TRUE(InstallProbe(dir.File("bin/GAME.EXE")));
    dir.Write("two.scr", "s GAME.EXE -x 3\r\n" + FillScreen(2));
    dir.Write("kalder.cfg", "GAME.EXE\r\ntwo.scr\r\n");
    RunResult r = RunPlayer(dir, "snap 1.png\nkey n\nsnap 2.png\nkey Esc\nkey y\n", {}, {}, ProbeEnvironment(dir));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].args, std::vector<std::string>{});
    EXPECT_EQ(runs[1].args, (std::vector<std::string>{"-x", "3"}));
    // After the program in text mode the graphics mode is back, and empty.
    PngImage first = Snapshot(dir, "1.png");
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 350);
    EXPECT_EQ(IndexAt(first, 320, 100), 0);
    EXPECT_EQ(IndexAt(Snapshot(dir, "2.png"), 320, 100), 2);
}

// A signal while the child runs ends the player as a quit would (resume
// file written, status 0), at once, and the child does not outlive it.
TEST(Programs, ASignalWhileAProgramRunsEndsThePlayerAndTheProgram) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    ASSERT_TRUE(InstallProbe(dir.File("bin/GAME.EXE")));
    dir.Write("one.scr", "s GAME.EXE\r\n" + FillScreen(2));
    dir.Write("kalder.cfg", "one.scr\r\n");
    const auto start = std::chrono::steady_clock::now();
    RunResult r = RunPlayer(dir, "key Esc\nkey y\n", {}, {},
                            ProbeEnvironment(dir, {"PROBE_SIGNAL_PARENT=1", "PROBE_SLEEP_MS=20000"}));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_EQ(dir.Read("resume"), "1\r\n");
    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(kill(runs[0].pid, 0) != 0 && errno == ESRCH) << "the program outlived the player";
}
