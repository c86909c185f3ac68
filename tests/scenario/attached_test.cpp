// A companion started by the player draws on the player's screen, reads
// the player's script, keeps the player's virtual clock and plays through
// the player's speaker; the player takes the screen back when it ends. Seen
// from outside, with the companion probe (tests/helpers/companion_probe.cpp)
// in the presentation's folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "scenario/player_scenario.h"

namespace {

// Copies the companion probe into `dir` as `name`.
void InstallCompanion(const TempDir& dir, const std::string& name) {
    std::ifstream in(BinPath("companion_probe"), std::ios::binary);
    std::ofstream out(dir.File(name), std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(in && out);
    out << in.rdbuf();
    out.close();
    ASSERT_EQ(chmod(dir.File(name).c_str(), 0755), 0);
}

// The lines the companion recorded.
std::vector<std::string> Records(const TempDir& dir) {
    std::vector<std::string> lines;
    std::istringstream in(dir.Read("probe.txt"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The value after `name` in the first record that starts with it, or "".
std::string Recorded(const std::vector<std::string>& records, const std::string& name, int which = 0) {
    for (const std::string& r : records) {
        if (r.rfind(name + " ", 0) == 0 && which-- == 0) return r.substr(name.size() + 1);
    }
    return {};
}

bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

std::vector<std::string> ProbeEnv(const TempDir& dir) { return {"PROBE_OUT=" + dir.File("probe.txt")}; }

}  // namespace

TEST(AttachedCompanion, DrawsOnThePlayersScreenWithItsKeysClockAndSpeaker) {
    TempDir dir;
    InstallCompanion(dir, "DRAW.EXE");
    dir.Write("one.scr",
              "m18\r\nO4\r\nRF0 0 639 479\r\nO2\r\nRF300 200 309 209\r\n"
              "s DRAW.EXE pixel 305 205 fill 9 clock keys 3 clock tone 440 100 mouse\r\n"
              "O14\r\nRF600 0 639 9\r\n");
    dir.Write("kalder.cfg", "one.scr\r\n");
    RunResult r = RunPlayer(dir,
                            "snap during.png\nkey a\nmouse 33 44\nwait 1000\nkey Up\n"
                            "wait 500\nsnap after.png\nkey Esc\nkey y\n",
                            {}, {"--tone-log", dir.File("tones.txt")}, ProbeEnv(dir));
    ASSERT_EQ(r.exitCode, 0) << r.err;

    std::vector<std::string> records = Records(dir);
    EXPECT_EQ(Recorded(records, "attached"), "1");
    EXPECT_EQ(Recorded(records, "mode"), "18");
    EXPECT_EQ(Recorded(records, "pixel"), "305 205 2") << "the player's screen was not the companion's";
    // 'a', then Up as 0 and its scan code, in the script's order.
    EXPECT_EQ(Recorded(records, "key", 0), "97");
    EXPECT_EQ(Recorded(records, "key", 1), "0");
    EXPECT_EQ(Recorded(records, "key", 2), "72");
    // The player's virtual clock: Up falls due at 1200 ms (50 ms a step,
    // the wait a step of 1000), and the companion reads it then.
    const long first = std::stol(Recorded(records, "clock", 0));
    const long second = std::stol(Recorded(records, "clock", 1));
    EXPECT_LT(first, 50);
    EXPECT_GE(second, 1200);
    EXPECT_LT(second, 1210);
    EXPECT_EQ(Recorded(records, "mouse"), "33 44 0");
    EXPECT_EQ(dir.Read("tones.txt"), "440 100\n");

    // While the companion waited for its keys the viewer saw its drawing
    // on the player's screen; afterwards the player kept it and went on.
    PngImage during = Snapshot(dir, "during.png");
    EXPECT_EQ(during.width, 640);
    EXPECT_EQ(during.height, 480);
    EXPECT_EQ(IndexAt(during, 50, 25), 9);
    EXPECT_EQ(IndexAt(during, 305, 205), 2);
    EXPECT_EQ(IndexAt(during, 620, 5), 4);
    PngImage after = Snapshot(dir, "after.png");
    EXPECT_EQ(IndexAt(after, 50, 25), 9);
    EXPECT_EQ(IndexAt(after, 620, 5), 14) << "the player did not go on with its next command";
}

TEST(AttachedCompanion, RunsOnTheTextScreenTheHCommandLeaves) {
    TempDir dir;
    InstallCompanion(dir, "TYPE.EXE");
    dir.Write("one.scr", "m18\r\nO4\r\nRF0 0 639 479\r\nh TYPE.EXE text keys 1\r\nO2\r\nRF0 0 9 9\r\n");
    dir.Write("kalder.cfg", "one.scr\r\n");
    RunResult r = RunPlayer(dir, "snap text.png\nkey x\nsnap after.png\nkey Esc\nkey y\n", {}, {}, ProbeEnv(dir));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> records = Records(dir);
    EXPECT_EQ(Recorded(records, "mode"), "3");
    EXPECT_EQ(Recorded(records, "key"), "120");
    // "HELLO" in the first five cells of the text screen (8 x 16 pixels
    // each), nothing further on.
    PngImage text = Snapshot(dir, "text.png");
    int ink = 0, elsewhere = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < text.width; ++x) (x < 5 * 8 ? ink : elsewhere) += IndexAt(text, x, y) != 0;
    }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(elsewhere, 0);
    // "h" sets the player's mode again afterwards, on an empty screen.
    PngImage after = Snapshot(dir, "after.png");
    EXPECT_EQ(after.width, 640);
    EXPECT_EQ(after.height, 480);
    EXPECT_EQ(IndexAt(after, 5, 5), 2);
    EXPECT_EQ(IndexAt(after, 300, 300), 0);
}

// SIGTERM while the companion waits for a key: both end as quickly as the
// player does with a program of its own, the resume file written.
TEST(AttachedCompanion, ASignalEndsThePlayerAndTheCompanion) {
    TempDir dir;
    InstallCompanion(dir, "DRAW.EXE");
    dir.Write("one.scr", "s DRAW.EXE signalparent wait\r\n");
    dir.Write("kalder.cfg", "one.scr\r\n");
    RunResult r = RunPlayer(dir, "wait 100000\n", {}, {}, ProbeEnv(dir));
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("resume"), "1\r\n");
    std::vector<std::string> records = Records(dir);
    const long signalled = std::stol(Recorded(records, "signalled"));
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long took = now.tv_sec * 1000L + now.tv_nsec / 1000000 - signalled;
    // A fraction of a second when the machine is quiet; the bound leaves
    // room for a loaded one.
    EXPECT_LT(took, 3000) << "from the signal to the end of both";
    EXPECT_TRUE(Gone(std::stoi(Recorded(records, "pid")))) << "the companion outlived the player";
    EXPECT_NE(std::find(records.begin(), records.end(), "closed"), records.end())
        << "the companion did not end as closed";
}

// A player that dies leaves no companion waiting for it.
TEST(AttachedCompanion, EndsWhenThePlayerDies) {
    TempDir dir;
    InstallCompanion(dir, "DRAW.EXE");
    dir.Write("one.scr", "s DRAW.EXE killparent wait\r\n");
    dir.Write("kalder.cfg", "one.scr\r\n");
    RunResult r = RunPlayer(dir, "wait 100000\n", {}, {}, ProbeEnv(dir));
    EXPECT_EQ(r.signal, SIGKILL);
    std::vector<std::string> records;
    for (int i = 0; i < 200; ++i) {
        records = Records(dir);
        if (std::find(records.begin(), records.end(), "closed") != records.end()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const pid_t companion = static_cast<pid_t>(std::stoi(Recorded(records, "pid")));
    EXPECT_NE(std::find(records.begin(), records.end(), "closed"), records.end());
    for (int i = 0; i < 100 && !Gone(companion); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(Gone(companion));
    if (!Gone(companion)) kill(companion, SIGKILL);
}
