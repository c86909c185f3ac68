// Whatever a presentation folder holds, the player ends when the viewer
// asks it to: screen files built to trap the reader at the 16 384-byte block
// boundary, lists and scripts that are not regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>


#include "scenario/player_scenario.h"

namespace {

constexpr size_t kBlock = 16384;

struct LineEnd {
    const char* name;
    std::string bytes;
};

const LineEnd kLineEnds[] = {{"CR", "\r"}, {"LF", "\n"}, {"CRLF", "\r\n"}};

// A first line of `letter` padded so that it ends exactly at the block
// boundary (its text fills the block, or its line end is the block's last
// byte), then `tail` lines with `eol` between them.
std::string TrapFile(char letter, bool endIsLastByte, const std::string& eol, const std::vector<std::string>& tail) {
    size_t text = endIsLastByte ? kBlock - eol.size() : kBlock;
    std::string file(1, letter);
    file += std::string(text - 1, 'x');
    file += eol;
    for (const std::string& line : tail) file += line + eol;
    return file + eol;
}

// The viewer presses Esc now and then until the player ends (a file that
// includes itself runs a loop at each level, and each takes its own key).
std::string Escapes() {
    std::string script;
    for (int i = 0; i < 40; ++i) script += "key Esc\nwait 100\n";
    return script;
}

TEST(HostileScreenFiles, EscEndsThePlayerWhateverTheBlockBoundaryHolds) {
    const std::vector<std::vector<std::string>> tails = {
        {"b", "z", "l0"},
        {"b", "l2"},
        {"b", "I h.scr", "l0"},
        {"l0"},
    };
    for (char letter : {'Q', 'Y', 'P'}) {
        for (const LineEnd& eol : kLineEnds) {
            for (bool endIsLastByte : {false, true}) {
                for (const auto& tail : tails) {
                    TempDir dir;
                    dir.Write("h.scr", TrapFile(letter, endIsLastByte, eol.bytes, tail));
                    RunResult r = RunPlayer(dir, Escapes(), {"h.scr"});
                    std::string what = std::string(1, letter) + " " + eol.name + (endIsLastByte ? " end-in-block " : " ") +
                                       tail.front() + "," + tail.back();
                    EXPECT_FALSE(r.timedOut) << what;
                    EXPECT_EQ(r.exitCode, 0) << what << ": " << r.err;
                    // Ended by the keys, not by working until a limit: in
                    // processor time, which a busy machine does not stretch.
                    EXPECT_LT(r.cpuMs, 8000) << what;
                }
            }
        }
    }
}

// A loop body that never waits: each key the viewer presses lands during
// the loop's look for input, and the first one must end it.
TEST(HostileScreenFiles, TheFirstKeyEndsALoopWithoutADelay) {
    TempDir dir;
    dir.Write("loop.scr", "O1\rl0\r\r");
    std::string script;
    for (int i = 0; i < 10; ++i) script += "key Space\n";
    RunResult r = RunPlayer(dir, script, {"loop.scr"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

struct NotAFile {
    const char* name;
    void (*make)(const TempDir& dir, const std::string& path);
};

const NotAFile kNotFiles[] = {
    {"link to /dev/zero", [](const TempDir&, const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); }},
    {"FIFO", [](const TempDir&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
    {"folder", [](const TempDir&, const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
};

TEST(HostileScreenLists, AListThatIsNoRegularFileIsRefusedAtOnce) {
    for (const NotAFile& kind : kNotFiles) {
        TempDir dir;
        kind.make(dir, dir.File("show.cfg"));
        RunResult r = RunPlayer(dir, "", {"show.cfg"});
        EXPECT_FALSE(r.timedOut) << kind.name;
        EXPECT_EQ(r.exitCode, 1) << kind.name;
        EXPECT_NE(r.err.find("kalder: no screen list: show.cfg not a regular file in "), std::string::npos)
            << kind.name << ": " << r.err;
        EXPECT_NE(r.out.find("KALDER"), std::string::npos) << kind.name;
    }
}

TEST(HostileScripts, AScriptThatIsNoRegularFileIsRefusedAtOnce) {
    for (const NotAFile& kind : kNotFiles) {
        TempDir dir;
        kind.make(dir, dir.File("k.script"));
        RunOptions run;
        run.workDir = dir.path();
        run.timeoutMs = 10000;
        RunResult r = RunProgram(BinPath("kalder"), {"--script", dir.File("k.script"), "x.scr"}, run);
        EXPECT_FALSE(r.timedOut) << kind.name;
        EXPECT_EQ(r.exitCode, 64) << kind.name;
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << kind.name << ": " << r.err;
    }
}

}  // namespace
