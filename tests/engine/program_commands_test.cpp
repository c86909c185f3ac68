// Screens that start programs: "h", "s", "z", "v", "i", "f" and screen list
// entries that name a program. The child is the probe program, installed
// under the names the screens use, so each case sees the exact argument
// vector that arrived and where the program was found.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/commands.h"
#include "engine/engine_fixture.h"
#include "engine/run_or_show.h"
#include "gfx/mouse.h"
#include "support/program_probe.h"

namespace {

// Records the video mode in force each time the player looks at the host
// while it waits for a child.
class ChildWatchingHost : public RecordingHost {
public:
    std::vector<int> modesWhileWaiting;
    void AwaitChild(Machine& m) override { modesWhileWaiting.push_back(m.adapter.mode); }
};

class ProgramCommands : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        std::filesystem::create_directories(dir_.File("bin"));
        setenv("PATH", dir_.File("bin").c_str(), 1);
        setenv("PROBE_OUT", dir_.File("probe.txt").c_str(), 1);
        MachineAttachHost(&watcher_);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("PROBE_OUT");
        EngineTest::TearDown();
    }

    // The probe under `name` (relative to the current folder).
    void Install(const std::string& name) { ASSERT_TRUE(InstallProbe(dir_.File(name))) << name; }

    std::vector<ProbeRun> Runs() const { return ReadProbeRuns(dir_.File("probe.txt")); }

    // Runs the screen `line`, with `goOn` followed by a filled rectangle
    // that shows the screen went on after it (its numbers set NumberError
    // again, so a look at the start's code needs the line alone).
    void RunLine(const std::string& line, bool goOn = true) {
        Write("LINE.SCR", line + "\r\n" + (goOn ? "O14\r\nRF0 0 9 9\r\n" : ""));
        Run("LINE.SCR");
    }

    ChildWatchingHost watcher_;

private:
    std::string oldPath_;
};

// The arguments each program command hands on, and where it finds what it
// starts. The command text is cut at 80 characters.
TEST_F(ProgramCommands, EachCommandStartsItsProgramWithItsCommandLine) {
    Install("bin/GAME.EXE");
    Install("bin/VPLAY.EXE");
    Install("vocaliz");  // a native stand-in for VOCALIZ.EXE
    Install("AB CD.EXE");
    Install("lettrex.exe");
    const std::string longText = std::string(70, 'y') + " " + std::string(20, 'z');
    struct Case {
        std::string line;
        std::string program;  // as found, "" when nothing may run
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"h GAME.EXE -x 3", dir_.File("bin") + "/GAME.EXE", {"-x", "3"}},
        {"s GAME.EXE -x 3", dir_.File("bin") + "/GAME.EXE", {"-x", "3"}},
        {"z game.exe  a  b ", dir_.File("bin") + "/GAME.EXE", {"a", "b"}},
        {"s GAME.EXE", dir_.File("bin") + "/GAME.EXE", {}},
        // The blank at character 3 of the command text does not split.
        {"s AB CD.EXE", "./AB CD.EXE", {}},
        {"v DING.VOC /x", dir_.File("bin") + "/VPLAY.EXE", {"/q", "DING.VOC", "/x"}},
        {"i HELLO  THERE", "./vocaliz", {"HELLO", "THERE"}},
        // 80 characters: "GAME.EXE " and 71 of the rest.
        {"s GAME.EXE " + longText, dir_.File("bin") + "/GAME.EXE", {std::string(70, 'y')}},
        // The font program gets the whole line as one word.
        {"f a b", "./lettrex.exe", {"f\xE1" "a\xE1" "b"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir_.File("probe.txt"));
        RunLine(c.line);
        std::vector<ProbeRun> runs = Runs();
        ASSERT_EQ(runs.size(), 1u) << c.line;
        EXPECT_EQ(runs[0].program, c.program) << c.line;
        EXPECT_EQ(runs[0].args, c.args) << c.line;
        EXPECT_EQ(Pixel(5, 5), 14) << c.line << ": the screen went on";
    }
}

// "h" shows the program a text screen and sets the graphics mode again
// afterwards (which clears it); "s" keeps the mode and the picture. Both
// renew the mouse and leave the start's code in NumberError.
TEST_F(ProgramCommands, TextModeAroundHAndTheModeKeptByS) {
    Install("bin/GAME.EXE");
    struct Case {
        const char* line;
        int modeWhileRunning;
        int inkAfter;  // colour-9 pixels left from before the command
    };
    const Case cases[] = {{"h GAME.EXE -x 3", 3, 0}, {"s GAME.EXE", 16, 100}};
    for (const Case& c : cases) {
        StartMode(16);
        MachineAttachHost(&watcher_);
        watcher_.modesWhileWaiting.clear();
        Write("DRAW.SCR", std::string("O9\r\nRF0 0 9 9\r\n") + c.line + "\r\n");
        Display().MouseButtons = 0;
        Shared().NumberError = 7;
        Run("DRAW.SCR");
        ASSERT_FALSE(watcher_.modesWhileWaiting.empty()) << c.line;
        for (int mode : watcher_.modesWhileWaiting) EXPECT_EQ(mode, c.modeWhileRunning) << c.line;
        EXPECT_EQ(Display().VideoMode, 16) << c.line;
        EXPECT_EQ(Pc().adapter.mode, 16) << c.line;
        EXPECT_EQ(InkBox(9).count, c.inkAfter) << c.line;
        EXPECT_EQ(Shared().NumberError, 0) << c.line;
        EXPECT_GT(Display().MouseButtons, 0) << c.line;
    }
}

TEST_F(ProgramCommands, AMissingProgramSetsErrorTwoAndTheScreenGoesOn) {
    for (const char* line : {"s NOPE.EXE", "h NOPE.COM a"}) {
        StartMode(16);
        MachineAttachHost(&watcher_);
        Shared().NumberError = 0;
        RunLine(line, false);
        EXPECT_EQ(Shared().NumberError, 2) << line;
        EXPECT_EQ(Display().VideoMode, 16) << line;
        RunLine(line);
        EXPECT_EQ(Pixel(5, 5), 14) << line;
    }
}

// The sound file player and the speech program are our companions, found
// beside the player (here beside this test) with nothing of the
// presentation's own: each starts, and the player hears what it says.
TEST_F(ProgramCommands, SoundsAndSpeechStartTheCompanionsBesideThePlayer) {
    for (const char* line : {"v X.VOC /x", "i SAY THIS"}) {
        StartMode(16);
        // Headless, so that the speech is not played.
        Pc().options.headless = true;
        MachineAttachHost(&watcher_);
        Shared().NumberError = 2;
        testing::internal::CaptureStderr();
        RunLine(line, false);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Shared().NumberError, 0) << line;
        if (line[0] == 'v') {
            EXPECT_EQ(err, "vplay: X.VOC: No such file or directory\n");
        } else {
            EXPECT_TRUE(err.empty() || err.rfind("vocaliz: no speech: ", 0) == 0) << err;
        }
    }
}

// The current folder comes before PATH.
TEST_F(ProgramCommands, TheCurrentFolderComesFirst) {
    Install("GAME.EXE");
    Install("bin/GAME.EXE");
    RunLine("s GAME.EXE");
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].program, "./GAME.EXE");
}

// Along PATH a native program does not stand for a DOS name: a screen that
// names "SH.EXE" must not reach the system's shell.
TEST_F(ProgramCommands, NoStandInsAlongPath) {
    Install("bin/game");
    Install("bin/command");
    Shared().NumberError = 0;
    RunLine("s GAME.EXE", false);
    EXPECT_EQ(Shared().NumberError, 2);
    RunLine("s RUN.BAT", false);
    EXPECT_EQ(Shared().NumberError, 2);
    EXPECT_TRUE(Runs().empty());
}

// "f" looks in the current folder only, and a failure to start leaves
// NumberError alone.
TEST_F(ProgramCommands, TheFontProgramIsFoundInTheCurrentFolderOnly) {
    Install("bin/lettrex.exe");
    Shared().NumberError = 7;
    RunLine("f a b", false);
    EXPECT_EQ(Shared().NumberError, 7);
    RunLine("f a b");
    EXPECT_EQ(Pixel(5, 5), 14);
    EXPECT_TRUE(Runs().empty());
}

// A batch file runs through a command interpreter found like any program,
// with "/c NAME ARGS"; without one, a native program of the batch file's
// name or base name stands for it.
TEST_F(ProgramCommands, BatchFilesRunThroughTheCommandInterpreter) {
    struct Case {
        std::vector<std::string> installed;
        std::string program;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{"bin/COMMAND.COM", "RUN.BAT"}, dir_.File("bin") + "/COMMAND.COM", {"/c", "RUN.BAT", "A", "B"}},
        {{"RUN.BAT"}, "./RUN.BAT", {"A", "B"}},
        {{"run"}, "./run", {"A", "B"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(dir_.File("bin"));
        std::filesystem::create_directories(dir_.File("bin"));
        std::filesystem::remove(dir_.File("RUN.BAT"));
        std::filesystem::remove(dir_.File("run"));
        std::filesystem::remove(dir_.File("probe.txt"));
        for (const std::string& name : c.installed) Install(name);
        RunLine("h RUN.BAT A B");
        std::vector<ProbeRun> runs = Runs();
        ASSERT_EQ(runs.size(), 1u) << c.program;
        EXPECT_EQ(runs[0].program, c.program);
        EXPECT_EQ(runs[0].args, c.args);
    }
    // Nothing that stands for it: error 2.
    std::filesystem::remove_all(dir_.File("bin"));
    std::filesystem::remove(dir_.File("RUN.BAT"));
    std::filesystem::remove(dir_.File("run"));
    RunLine("h RUN.BAT A B", false);
    EXPECT_EQ(Shared().NumberError, 2);
}

// An extension without meaning here runs nothing, but the line still ends
// as two blanks and typed-ahead keys are discarded.
TEST_F(ProgramCommands, AnUnknownExtensionOnlyFlushesAndClearsTheLine) {
    Install("README.TXT");
    KeyboardPush(Pc().keyboard, KeyStroke{'k', 0});
    Shared().NumberError = 7;
    Engine().ScreenLine = "s README.TXT";
    CommandRunInMode("");
    EXPECT_EQ(Engine().ScreenLine, "  ");
    EXPECT_FALSE(KeyboardHasByte(Pc().keyboard));
    EXPECT_EQ(Shared().NumberError, 7);
    EXPECT_TRUE(Runs().empty());
}

// A screen list entry that names a program runs it in text mode; no screen
// file of that name is read, and the mode is back afterwards.
TEST_F(ProgramCommands, AScreenEntryNamingAProgramRunsIt) {
    Install("bin/GAME.EXE");
    Write("LIST.SCR", "O14\r\nRF0 0 9 9\r\n");
    Run("GAME.EXE");
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].args.empty());
    ASSERT_FALSE(watcher_.modesWhileWaiting.empty());
    EXPECT_EQ(watcher_.modesWhileWaiting.front(), 3);
    EXPECT_EQ(Display().VideoMode, 16);
    EXPECT_EQ(CountInk(), 0);
}

}  // namespace
