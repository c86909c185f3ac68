// Which programs a DOS name reaches, seen from outside: a player installed
// in a folder full of other programs (as /usr/bin is) starts none of them
// by a DOS name, not even itself or an authoring tool, while its companion
// is still found there, and the author's own stand-ins beside the
// presentation still count.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/player_scenario.h"
#include "support/program_probe.h"

namespace fs = std::filesystem;

TEST(StandIns, AnInstalledPlayerStartsOnlyItsCompanionsBesideIt) {
    TempDir dir;
    const std::string installed = dir.File("usr-bin");
    fs::create_directories(installed);
    fs::create_directories(dir.File("show"));
    fs::copy_file(BinPath("kalder"), installed + "/kalder");
    fs::permissions(installed + "/kalder", fs::perms::owner_all);
    // Every other program in the folder records its run if it is started.
    for (const char* name : {"sh", "rm", "kalder-scramble", "kalder-font", "program_probe", "puzzle"}) {
        ASSERT_TRUE(InstallProbe(installed + "/" + name)) << name;
    }
    // The author's own stand-in beside the presentation.
    ASSERT_TRUE(InstallProbe(dir.File("show/game")));
    dir.Write("show/again.txt", "key Esc\nkey y\n");
    dir.Write("show/a.scr",
              "s SH.EXE -c exec>shell.out\r\n"
              "s RM.EXE -rf x\r\n"
              "s KALDER-SCRAMBLE.EXE --unscramble --live-text P.TXT ../victim.sh\r\n"
              "s KALDER-FONT.EXE x\r\n"
              "s PROGRAM_PROBE.EXE\r\n"
              "s KALDER.EXE --headless --script again.txt --tone-log nested.log a.scr\r\n"
              "s PUZZLE.EXE 1 2\r\n"
              "s GAME.EXE 3\r\n" +
                  FillScreen(2));
    dir.Write("show/script.txt", "snap done.png\nkey x\n");
    RunOptions run;
    run.workDir = dir.File("show");
    run.timeoutMs = 30000;
    // Along PATH (where the system's own sh lives) only DOS names count.
    run.env = {"PATH=/usr/bin:/bin", "PROBE_OUT=" + dir.File("probe.txt")};
    const RunResult r = RunProgram(installed + "/kalder", {"--headless", "--script", "script.txt", "a.scr"}, run);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;

    const std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].program, installed + "/puzzle");
    EXPECT_EQ(runs[0].args, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(runs[1].program, "./game");
    EXPECT_EQ(runs[1].args, std::vector<std::string>{"3"});
    // The player did not start itself again.
    EXPECT_FALSE(fs::exists(dir.File("show/nested.log")));
    EXPECT_FALSE(fs::exists(dir.File("show/shell.out")));
    EXPECT_EQ(IndexAt(Snapshot(dir, "show/done.png"), 320, 100), 2);
}
