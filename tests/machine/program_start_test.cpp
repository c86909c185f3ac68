// Finding and starting programs: the search order, the native stand-ins for
// DOS names, the exact argument vector a child receives, the descriptors it
// inherits, and the wait, including a player that is asked to end meanwhile.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "machine/attach_channel.h"
#include "machine/machine.h"
#include "machine/process_group.h"
#include "machine/program_start.h"
#include "support/program_probe.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace {

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

void WriteFile(const std::string& path, const std::string& content, mode_t mode) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

bool ProcessGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

// A host that runs `onWait` at every look while a child is awaited.
class WaitingHost : public Host {
public:
    std::function<void()> onWait;
    int waits = 0;
    void Poll(Machine&) override {}
    void Idle(Machine&) override {}
    void Delay(Machine&, uint32_t) override {}
    uint64_t NowMs() const override { return 0; }
    void Tone(uint32_t) override {}
    void Present(Machine&) override {}
    void Breathe(Machine&) override {}
    void AwaitChild(Machine&) override {
        ++waits;
        if (onWait) onWait();
    }
};

class ProgramStart : public testing::Test {
protected:
    void SetUp() override {
        MachineReset(MachineOptions{});
        setenv("PROBE_OUT", dir_.File("probe.txt").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("PROBE_OUT");
        unsetenv("PROBE_SLEEP_MS");
        unsetenv("PROBE_SIGNAL_PARENT");
        unsetenv("PROBE_GRANDCHILD");
        AttachTestHost();
        MachineReset(MachineOptions{});
    }
    std::vector<ProbeRun> Runs() const { return ReadProbeRuns(dir_.File("probe.txt")); }

    TempDir dir_;
};

TEST(SplitArguments, SplitsAtBlanksOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"-x 3", {"-x", "3"}},
        {"  a   b  ", {"a", "b"}},                   // runs of blanks are one separator
        {"\"two words\"", {"\"two", "words\""}},     // no quoting: there is no shell
        {"a;b|c $HOME", {"a;b|c", "$HOME"}},         // nothing a shell would expand
        {"f\xE1" "a\tb", {"f\xE1" "a\tb"}},          // bytes, tabs included, pass as they are
    };
    for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.text), c.words) << c.text;
}

TEST_F(ProgramStart, FindsProgramsFolderByFolderWithNativeStandIns) {
    const std::string a = dir_.File("a"), b = dir_.File("b");
    const std::string script = "#!/bin/true\n";
    WriteFile(a + "/game.exe", script, 0755);            // the DOS name, lower case
    WriteFile(b + "/GAME.EXE", script, 0755);
    WriteFile(b + "/puzzle", script, 0755);              // a native stand-in
    WriteFile(a + "/PUZZLE.EXE", "MZ\x90\x00", 0755);    // an old DOS program: not runnable here
    WriteFile(a + "/notes.exe", script, 0644);           // no execute permission
    WriteFile(b + "/notes", script, 0755);
    WriteFile(a + "/tool.com", script, 0755);
    WriteFile(a + "/tool", script, 0755);                // the name as written comes first
    WriteFile(b + "/run", script, 0755);
    std::filesystem::create_directories(a + "/DIR.EXE");  // a folder is no program
    WriteFile(b + "/dir.exe", script, 0755);
    WriteFile(a + "/sub/inner.exe", script, 0755);

    const std::vector<ProgramFolder> folders = {{a, StandIns::Any}, {b, StandIns::Any}};
    struct Case {
        const char* name;
        std::string found;
    };
    const Case cases[] = {
        {"GAME.EXE", a + "/game.exe"},     // the first folder wins
        {"Game.Exe", a + "/game.exe"},
        {"PUZZLE.EXE", b + "/puzzle"},     // the DOS program is passed over
        {"NOTES.EXE", b + "/notes"},
        {"TOOL.COM", a + "/tool.com"},
        {"RUN.BAT", b + "/run"},
        {"DIR.EXE", b + "/dir.exe"},
        {"GAME", ""},                      // no stand-in rule without an extension
        {"MISSING.EXE", ""},
        {"", ""},
        {"SUB\\INNER.EXE", ""},           // a name with a folder is not searched for
    };
    for (const Case& c : cases) EXPECT_EQ(FindProgram(c.name, folders), c.found) << c.name;

    // Where stand-ins are not allowed (along PATH), only the DOS name counts.
    const std::vector<ProgramFolder> strict = {{a, StandIns::None}, {b, StandIns::None}};
    EXPECT_EQ(FindProgram("GAME.EXE", strict), a + "/game.exe");
    EXPECT_EQ(FindProgram("PUZZLE.EXE", strict), "");
    EXPECT_EQ(FindProgram("NOTES.EXE", strict), "");

    // With its folder, relative to the current one, a name is found there,
    // but no stand-in: a named folder may be any folder of the system.
    EXPECT_EQ(FindProgram(a + "/SUB\\INNER.EXE", {}), a + "/sub/inner.exe");
    EXPECT_EQ(FindProgram(b + "/PUZZLE.EXE", {}), "");
    EXPECT_EQ(FindProgram("/bin/SH.EXE", {}), "");
}

// In the player's own folder, which may be /usr/bin, only the companions
// stand in for DOS names: never the system's programs, the player itself
// or an authoring tool, and not even a file of the DOS name.
TEST_F(ProgramStart, InAFolderOfCompanionsOnlyTheCompanionsStandIn) {
    const std::string own = dir_.File("own");
    const std::string script = "#!/bin/true\n";
    for (const char* name : {"sh", "rm", "kalder", "kalder-scramble", "kalder-font", "program_probe", "puzzle",
                             "orderform", "vplay", "vocaliz", "GAME.EXE", "Vocaliz"}) {
        WriteFile(own + "/" + name, script, 0755);
    }
    const std::vector<ProgramFolder> folders = {{own, StandIns::Companions}};
    struct Case {
        const char* name;
        std::string found;
    };
    const Case cases[] = {
        {"PUZZLE.EXE", own + "/puzzle"},     {"puzzle.com", own + "/puzzle"},
        {"ORDERFORM.EXE", own + "/orderform"}, {"VPLAY.EXE", own + "/vplay"},
        {"VOCALIZ.EXE", own + "/vocaliz"},   {"Vplay.Bat", own + "/vplay"},
        {"SH.EXE", ""},                      {"RM.COM", ""},
        {"KALDER.EXE", ""},                  {"KALDER-SCRAMBLE.EXE", ""},
        {"KALDER-FONT.EXE", ""},             {"PROGRAM_PROBE.EXE", ""},
        {"GAME.EXE", ""},                    {"PUZZLE", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FindProgram(c.name, folders), c.found) << c.name;

    // A companion that is missing or cannot run is not replaced by a name
    // of another case.
    std::filesystem::remove(own + "/vocaliz");
    EXPECT_EQ(FindProgram("VOCALIZ.EXE", folders), "");
    chmod((own + "/vplay").c_str(), 0644);
    EXPECT_EQ(FindProgram("VPLAY.EXE", folders), "");
}

TEST_F(ProgramStart, SearchesTheCurrentFolderThenPathThenItsOwnFolder) {
    const char* saved = std::getenv("PATH");
    std::string oldPath = saved ? saved : "";
    setenv("PATH", "/first::/second:.:/third", 1);
    std::vector<ProgramFolder> folders = ProgramFolders(true);
    setenv("PATH", oldPath.c_str(), 1);

    const std::string own = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // Stand-ins count beside the presentation; along PATH, where "SH.EXE"
    // would otherwise find the system's shell, never; beside the player only
    // for the companions.
    EXPECT_EQ(folders, (std::vector<ProgramFolder>{{".", StandIns::Any},
                                                   {"/first", StandIns::None},
                                                   {"/second", StandIns::None},
                                                   {"/third", StandIns::None},
                                                   {own, StandIns::Companions}}));
    EXPECT_EQ(ProgramFolders(false),
              (std::vector<ProgramFolder>{{".", StandIns::Any}, {own, StandIns::Companions}}));

    // The probe beside this test is no companion: from another folder its
    // DOS name finds nothing.
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    std::string found = FindProgram("PROGRAM_PROBE.EXE", ProgramFolders(false));
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_EQ(found, "");
}

TEST_F(ProgramStart, ChildReceivesExactlyItsArgumentsAndStandardStreams) {
    const std::string game = dir_.File("GAME.EXE");
    ASSERT_TRUE(InstallProbe(game));
    // A descriptor opened without close-on-exec must still not reach the child.
    int leaky = open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 3);
    const std::vector<std::string> args = {"-x", "3", "$HOME", "a;b", "\xE1\x80"};
    int code = StartProgramAndWait(game, args);
    close(leaky);

    EXPECT_EQ(code, kDosOk);
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, args);
    EXPECT_EQ(runs[0].fds, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(ProcessGone(runs[0].pid)) << "the child was not reaped";
}

TEST_F(ProgramStart, FailedStartsGiveDosErrorCodes) {
    WriteFile(dir_.File("locked.exe"), "#!/bin/true\n", 0644);
    WriteFile(dir_.File("garbage.exe"), "\x01\x02\x03 not a program\n", 0755);
    struct Case {
        std::string path;
        int code;
    };
    const Case cases[] = {
        {"", kDosFileNotFound},
        {dir_.File("missing.exe"), kDosFileNotFound},
        {dir_.File("locked.exe"), kDosAccessDenied},
        {dir_.File("garbage.exe"), kDosBadFormat},
    };
    for (const Case& c : cases) EXPECT_EQ(StartProgramAndWait(c.path, {}), c.code) << c.path;
}

// Where screens are made of arbitrary bytes (fuzzing), nothing may start.
TEST_F(ProgramStart, AMachineWithoutProgramStartsRunsNothing) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    MachineOptions options;
    options.startPrograms = false;
    MachineReset(options);
    EXPECT_EQ(StartProgramAndWait(game, {}), kDosFileNotFound);
    EXPECT_TRUE(Runs().empty());
}

TEST_F(ProgramStart, WaitsForTheChildToEnd) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_SLEEP_MS", "300", 1);
    WaitingHost host;
    MachineAttachHost(&host);
    Clock::time_point start = Clock::now();
    EXPECT_EQ(StartProgramAndWait(game, {}), kDosOk);
    long took = MsSince(start);
    AttachTestHost();
    EXPECT_GE(took, 300);
    ASSERT_EQ(Runs().size(), 1u);
    // The host was looked at throughout, not once at the end.
    EXPECT_GE(host.waits, 5);
}

// However quickly a program ends, the host is looked at during its start:
// the screen it ran on is presented, and a close asked for meanwhile ends
// the player instead of being lost.
TEST_F(ProgramStart, EveryStartLooksAtTheHostAndHearsAClose) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_SLEEP_MS", "0", 1);
    WaitingHost host;
    MachineAttachHost(&host);
    for (int start = 1; start <= 5; ++start) {
        EXPECT_EQ(StartProgramAndWait(game, {}), kDosOk);
        EXPECT_GE(host.waits, start);
        host.waits = start;
    }
    host.onWait = [] { MachineRequestClose(); };
    EXPECT_THROW(StartProgramAndWait(game, {}), ProgramEnd);
    AttachTestHost();
}

// However the end is asked for (the window's close button, a signal), the
// wait ends at once and the child does not outlive it.
TEST_F(ProgramStart, EndingThePlayerEndsTheChildPromptly) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_SLEEP_MS", "30000", 1);

    WaitingHost host;
    Clock::time_point asked{};
    host.onWait = [this, &asked] {
        if (Runs().empty() || MachineEndRequested()) return;
        asked = Clock::now();
        MachineRequestClose();
    };
    MachineAttachHost(&host);
    EXPECT_THROW(StartProgramAndWait(game, {}), ProgramEnd);
    EXPECT_LT(MsSince(asked), 2000);
    AttachTestHost();
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(ProcessGone(runs[0].pid));
}

TEST_F(ProgramStart, ASignalWhileWaitingEndsTheChildPromptly) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_SLEEP_MS", "30000", 1);
    setenv("PROBE_SIGNAL_PARENT", "1", 1);
    // The time is taken when the signal comes: starting the child may take
    // long on a loaded machine, and what must be prompt is the end.
    static timespec signalled{};
    struct sigaction action = {}, old = {};
    action.sa_handler = [](int signal) {
        clock_gettime(CLOCK_MONOTONIC, &signalled);
        MachineNoteSignal(signal);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &old);

    EXPECT_THROW(StartProgramAndWait(game, {}), ProgramEnd);
    timespec ended{};
    clock_gettime(CLOCK_MONOTONIC, &ended);
    sigaction(SIGTERM, &old, nullptr);
    long took = (ended.tv_sec - signalled.tv_sec) * 1000 + (ended.tv_nsec - signalled.tv_nsec) / 1000000;
    EXPECT_LT(took, 2000);
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(ProcessGone(runs[0].pid));
}

// A program ends with all it started: what it leaves running when it ends
// by itself, and what runs when the player ends it, even a grandchild that
// ignores SIGTERM.
TEST_F(ProgramStart, WhatAProgramStartedEndsWithIt) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_GRANDCHILD", "1", 1);

    // The program ends by itself; its grandchild is ended after it.
    EXPECT_EQ(StartProgramAndWait(game, {}), kDosOk);
    // The player is asked to end while the program runs.
    setenv("PROBE_SLEEP_MS", "30000", 1);
    WaitingHost host;
    host.onWait = [this] {
        if (Runs().size() == 2) MachineRequestClose();
    };
    MachineAttachHost(&host);
    EXPECT_THROW(StartProgramAndWait(game, {}), ProgramEnd);
    AttachTestHost();

    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    for (const ProbeRun& run : runs) {
        ASSERT_GT(run.grandchild, 0);
        EXPECT_FALSE(ProcessAlive(run.pid));
        EXPECT_FALSE(ProcessAlive(run.grandchild)) << "a grandchild outlived the program";
    }
}

// The program learns whether the run is headless from its environment, as
// the machine says, whatever the player's own environment held.
TEST_F(ProgramStart, TheProgramIsToldWhetherTheRunIsHeadless) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv(kHeadlessVariable, "1", 1);
    StartProgramAndWait(game, {});
    MachineReset(MachineOptions{.headless = true});
    unsetenv(kHeadlessVariable);
    StartProgramAndWait(game, {});
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].headless, "(unset)");
    EXPECT_EQ(runs[1].headless, "1");
}

// The program prints where the player prints: the player's destination,
// whatever the player's own environment held; a player without one of its
// own hands on the environment as it was.
TEST_F(ProgramStart, TheProgramIsToldThePlayersPrinter) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv(kPrinterVariable, "/inherited.prn", 1);
    MachineReset(MachineOptions{.printer = "|lpr -P desk"});
    StartProgramAndWait(game, {});
    MachineReset(MachineOptions{});
    StartProgramAndWait(game, {});
    unsetenv(kPrinterVariable);
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].printer, "|lpr -P desk");
    EXPECT_EQ(runs[1].printer, "/inherited.prn");
}

// Every program is offered a channel to the player's screen of its own,
// named afresh in its environment; a name the player inherited is never
// handed on, and no descriptor goes with it.
TEST_F(ProgramStart, TheProgramIsOfferedAChannelOfItsOwn) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv(kAttachVariable, "kalder-attach-inherited", 1);
    StartProgramAndWait(game, {});
    StartProgramAndWait(game, {});
    unsetenv(kAttachVariable);
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    for (const ProbeRun& run : runs) {
        EXPECT_EQ(run.attach.rfind(kAttachNamePrefix, 0), 0u) << run.attach;
        EXPECT_NE(run.attach, "kalder-attach-inherited");
        EXPECT_EQ(run.fds, (std::vector<int>{0, 1, 2}));
    }
    EXPECT_NE(runs[0].attach, runs[1].attach);
}

// The limit on a headless program guards against one that hangs. A
// companion on the player's screen that keeps asking for input is being
// played (the script's end ends it), so it runs past the limit; one that
// stops asking is ended once the limit has passed since it last asked.
TEST_F(ProgramStart, AnAttachedCompanionIsOverdueOnlyOnceItStopsAskingForInput) {
    struct Case {
        const char* what;
        std::vector<std::string> actions;
        bool overdue;
    };
    const Case cases[] = {
        {"polling past the limit", {"polls", "3000"}, false},
        {"working without asking", {"busy", "60000"}, true},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir_.File("probe.txt"));
        MachineReset(MachineOptions{.headless = true, .programTimeoutMs = 1000});
        WaitingHost host;
        MachineAttachHost(&host);
        testing::internal::CaptureStderr();
        const Clock::time_point start = Clock::now();
        int status = -1;
        try {
            status = StartProgramAndWait(BinPath("companion_probe"), c.actions);
        } catch (const ProgramEnd& end) {
            status = end.status;
        }
        const long took = MsSince(start);
        const std::string err = testing::internal::GetCapturedStderr();
        AttachTestHost();
        const std::string seen = dir_.Read("probe.txt");
        EXPECT_NE(seen.find("attached 1\n"), std::string::npos) << c.what << ": " << seen;
        if (c.overdue) {
            EXPECT_EQ(status, kProgramOverdueStatus) << c.what;
            EXPECT_GE(took, 1000) << c.what;
            EXPECT_LT(took, 20000) << c.what;
            EXPECT_NE(err.find("ran for 1000 ms of real time without ending"), std::string::npos) << err;
        } else {
            EXPECT_EQ(status, kDosOk) << c.what << ": " << err;
            EXPECT_GE(took, 3000) << c.what;
            EXPECT_NE(seen.find("\nend\n"), std::string::npos) << c.what << ": " << seen;
        }
    }
}

// Headless, nobody could close a program that never ends: after the limit
// of real time the run ends with status 3 and a line naming the program,
// and the program is ended with all it started.
TEST_F(ProgramStart, AHeadlessRunGivesUpOnAProgramThatNeverEnds) {
    const std::string game = dir_.File("GAME.EXE");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_SLEEP_MS", "60000", 1);
    setenv("PROBE_GRANDCHILD", "1", 1);
    MachineReset(MachineOptions{.headless = true, .programTimeoutMs = 500});
    WaitingHost host;
    MachineAttachHost(&host);
    testing::internal::CaptureStderr();
    const Clock::time_point start = Clock::now();
    int status = -1;
    try {
        StartProgramAndWait(game, {});
    } catch (const ProgramEnd& end) {
        status = end.status;
        EXPECT_FALSE(end.closed);
    }
    const long took = MsSince(start);
    const std::string err = testing::internal::GetCapturedStderr();
    AttachTestHost();
    EXPECT_EQ(status, kProgramOverdueStatus);
    EXPECT_GE(took, 500);
    EXPECT_LT(took, 5000);
    EXPECT_NE(err.find(game + " ran for 500 ms of real time without ending; ended it\n"), std::string::npos) << err;
    std::vector<ProbeRun> runs = Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(ProcessAlive(runs[0].pid));
    EXPECT_FALSE(ProcessAlive(runs[0].grandchild));
}

// With a window there is a viewer to close the program: no limit.
TEST_F(ProgramStart, AWindowedRunWaitsForAProgramAsLongAsItRuns) {
    const std::string game = dir_.File("game");
    ASSERT_TRUE(InstallProbe(game));
    setenv("PROBE_SLEEP_MS", "1500", 1);
    MachineReset(MachineOptions{.headless = false, .programTimeoutMs = 200});
    EXPECT_EQ(StartProgramAndWait(game, {}), kDosOk);
    EXPECT_EQ(Runs().size(), 1u);
}

// A program runs in a process group of its own; started from a terminal,
// it gets the terminal for its run, as a shell would give it, so that a
// program that sets the terminal up is not stopped for being in the
// background (and the player waiting on it for ever). The player takes the
// terminal back afterwards.
// Runs `player` in a process of its own whose controlling terminal, standard
// input and foreground is a new pseudo-terminal, as when started from a
// shell. Returns its exit code, or -1 when it has not ended in 20 s.
int ExitCodeInATerminal(const std::function<int()>& player) {
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid < 0) return -2;
    if (pid == 0) _exit(player());
    int status = -1;
    const Clock::time_point start = Clock::now();
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (MsSince(start) > 20000) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(terminal);
            return -1;
        }
        // Whatever reaches the terminal is read, so nobody waits on it.
        pollfd p{terminal, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            char buffer[256];
            if (read(terminal, buffer, sizeof buffer) <= 0) usleep(10000);
        }
    }
    close(terminal);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

TEST_F(ProgramStart, AProgramStartedFromATerminalOwnsItWhileItRuns) {
    const int code = ExitCodeInATerminal([] {
        if (StartProgramAndWait("/bin/stty", {"sane"}) != kDosOk) return 1;
        return tcgetpgrp(STDIN_FILENO) != getpgrp() ? 2 : 0;
    });
    EXPECT_EQ(code, 0) << "-1: the program was stopped in the background; 1: it did not run; "
                          "2: the terminal was not taken back";
}

// The program can reach the terminal before the player has handed it over
// (a loaded machine runs the child first) and is then stopped as a
// background job. Here that order is forced: the hand-over must wake it.
TEST_F(ProgramStart, AProgramStoppedBeforeTheHandOverGoesOn) {
    const int code = ExitCodeInATerminal([] {
        ChildSpawn spawn;
        pid_t pid = -1;
        if (spawn.Start("/bin/stty", {"sane"}, environ, false, pid) != 0) return 1;
        int status = 0;
        if (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) return 3;
        TerminalHandOver handOver(pid);
        if (waitpid(pid, &status, 0) != pid) return 4;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 5;
    });
    EXPECT_EQ(code, 0) << "-1: the program stayed stopped; 1: it did not start; 3: it was not stopped "
                          "in the background; 5: it failed";
}

}  // namespace
