// The player starting programs, seen from outside: a screen list entry and
// a screen command that name a program found along PATH, a player asked to
// end while its child runs, a program that never ends, and printer
// programs that outlive their use.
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
    // Far less than the program's 20 s: the player did not wait for it. The
    // margin is for a loaded machine's start of both programs.
    EXPECT_LT(took, std::chrono::seconds(10));
    EXPECT_EQ(dir.Read("resume"), "1\r\n");
    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(kill(runs[0].pid, 0) != 0 && errno == ESRCH) << "the program outlived the player";
}

// A program whose child ignores SIGTERM, and the player closed while it
// runs: neither is left running once the player has ended (and the child,
// which holds the player's output open, would otherwise keep the run's
// output from ending).
TEST(Programs, ClosingThePlayerEndsTheProgramWithAllItStarted) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    ASSERT_TRUE(InstallProbe(dir.File("bin/GAME.EXE")));
    dir.Write("one.scr", "s GAME.EXE\r\n" + FillScreen(2));
    dir.Write("kalder.cfg", "one.scr\r\n");
    RunResult r = RunPlayer(
        dir, "key Esc\nkey y\n", {}, {},
        ProbeEnvironment(dir, {"PROBE_GRANDCHILD=1", "PROBE_SIGNAL_PARENT=1", "PROBE_SLEEP_MS=20000"}));
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("resume"), "1\r\n");
    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_GT(runs[0].grandchild, 0);
    EXPECT_FALSE(ProcessAlive(runs[0].pid)) << "the program outlived the player";
    EXPECT_FALSE(ProcessAlive(runs[0].grandchild)) << "the program's child outlived the player";
}

// Headless, a program that never ends would hold the run for ever: after
// the limit of real time it is ended, with all it started, and the run
// ends with status 3 and a line naming it.
TEST(Programs, AHeadlessRunEndsAProgramThatNeverEnds) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("bin"));
    ASSERT_TRUE(InstallProbe(dir.File("bin/GAME.EXE")));
    dir.Write("one.scr", "s GAME.EXE\r\n" + FillScreen(2));
    dir.Write("kalder.cfg", "one.scr\r\n");
    const auto start = std::chrono::steady_clock::now();
    RunResult r = RunPlayer(dir, "key Esc\nkey y\n", {}, {"--program-timeout", "1"},
                            ProbeEnvironment(dir, {"PROBE_GRANDCHILD=1", "PROBE_SLEEP_MS=60000"}));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("kalder: " + dir.File("bin") + "/GAME.EXE ran for 1000 ms of real time without ending"),
              std::string::npos)
        << r.err;
    EXPECT_GE(took, std::chrono::seconds(1));
    EXPECT_LT(took, std::chrono::seconds(10));
    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(ProcessAlive(runs[0].pid));
    EXPECT_FALSE(ProcessAlive(runs[0].grandchild));
}

namespace {

// a.scr: a Live Text window on a text of `rows` rows.
void WritePrintableScreen(const TempDir& dir, int rows) {
    std::string text;
    for (int n = 1; n <= rows; ++n) text += "Row " + std::to_string(n) + " of a long text to print.\r\n";
    dir.Write("LONG.TXT", text);
    dir.Write("a.scr", FillScreen(1) + "O14\r\ntv100 50 540 250 DEFAULT\r\n10 LONG.TXT\r\n");
}

}  // namespace

// A printer program that never reads and whose child ignores SIGTERM: once
// the player is done with it (it quits), the whole group is ended, so the
// player's output ends with the player.
TEST(Programs, APrinterProgramEndsWithThePlayer) {
    TempDir dir;
    WritePrintableScreen(dir, 20);
    dir.Write("kalder.cfg", "a.scr\r\n");
    RunResult r = RunPlayer(dir, "key p\nkey y\nkey Esc\nkey Esc\nkey y\n", {},
                            {"--printer", "|" + BinPath("program_probe") + " printing"},
                            ProbeEnvironment(dir, {"PROBE_GRANDCHILD=1", "PROBE_SLEEP_MS=60000"}));
    EXPECT_FALSE(r.timedOut) << "something held the player's output open";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, std::vector<std::string>{"printing"});
    ASSERT_GT(runs[0].grandchild, 0);
    EXPECT_FALSE(ProcessAlive(runs[0].pid));
    EXPECT_FALSE(ProcessAlive(runs[0].grandchild));
}

// SIGTERM in the middle of a printout ends the player at once: the printer
// program is not waited for (neither its five seconds of stalling nor its
// moment to finish), and the ending is a quit's.
TEST(Programs, ASignalDuringAPrintoutEndsThePlayerAtOnce) {
    TempDir dir;
    WritePrintableScreen(dir, 4000);  // far more than a pipe holds
    dir.Write("kalder.cfg", "a.scr\r\n");
    const auto start = std::chrono::steady_clock::now();
    // The printer program signals the player as soon as it starts, which is
    // when the first line is sent; it never reads, so the printout stalls.
    RunResult r = RunPlayer(dir, "key p\nkey y\n", {}, {"--printer", "|" + BinPath("program_probe")},
                            ProbeEnvironment(dir, {"PROBE_SIGNAL_PARENT=1", "PROBE_SLEEP_MS=60000"}));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("resume"), "1\r\n");
    EXPECT_LT(took, std::chrono::seconds(4));
    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(ProcessAlive(runs[0].pid));
}
