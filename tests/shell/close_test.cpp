// Closing the window, or a signal, ends the player the way quitting does:
// the resume file when a presentation runs, then the closing banner and
// status 0. The end unwinds to the program's main; nothing exits early.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>

#include "hosts/host_setup.h"
#include "machine/machine.h"
#include "shell/player.h"
#include "shell/shell_state.h"
#include "support/temp_dir.h"

namespace {

struct Ending {
    int status = -1;
    std::string out;
    bool workGoneOn = false;  // the program's work went on after the close
};

// Runs a program whose work is a presentation at screen 5 waiting for
// input, in `dir`; `close` asks for the end from inside the wait.
Ending CloseWhileWaiting(const TempDir& dir, bool presentationRunning, void (*close)()) {
    Ending result;
    char old[4096];
    if (!getcwd(old, sizeof old) || chdir(dir.path().c_str()) != 0) return result;
    ShellReset(MachineOptions{});
    Shell().CurrentScreen = 5;
    Shell().presentationRunning = presentationRunning;
    testing::internal::CaptureStdout();
    result.status = RunProgram(
        [&] {
            close();
            KeyPressed();  // the next look at the input ends the work
            result.workGoneOn = true;
            return 7;
        },
        CloseRequested);
    result.out = testing::internal::GetCapturedStdout();
    if (chdir(old) != 0) result.status = -2;
    return result;
}

TEST(CloseWindow, WritesTheResumeFileDuringAPresentation) {
    TempDir dir;
    Ending e = CloseWhileWaiting(dir, true, MachineRequestClose);
    EXPECT_EQ(e.status, 0);
    EXPECT_FALSE(e.workGoneOn);
    EXPECT_EQ(dir.Read("resume"), "5\r\n");
    EXPECT_NE(e.out.find("KALDER"), std::string::npos);
}

TEST(CloseWindow, WritesNoResumeFileForASingleScreen) {
    TempDir dir;
    Ending e = CloseWhileWaiting(dir, false, MachineRequestClose);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(dir.Read("resume"), "");
    EXPECT_NE(e.out.find("KALDER"), std::string::npos);
}

// SIGHUP (a closed terminal), SIGTERM and SIGINT all end as a close does.
TEST(CloseWindow, SignalsEndLikeTheCloseButton) {
    for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
        TempDir dir;
        static int current;
        current = signal;
        Ending e = CloseWhileWaiting(dir, true, [] { MachineNoteSignal(current); });
        EXPECT_EQ(e.status, 0) << "signal " << signal;
        EXPECT_FALSE(e.workGoneOn) << "signal " << signal;
        EXPECT_EQ(dir.Read("resume"), "5\r\n") << "signal " << signal;
    }
}

TEST(CloseWindow, AnAbandonedRunEndsWithItsStatusAndNoBanner) {
    TempDir dir;
    Ending e = CloseWhileWaiting(dir, true, [] { MachineAbandon(3); });
    EXPECT_EQ(e.status, 3);
    EXPECT_EQ(dir.Read("resume"), "");
    EXPECT_EQ(e.out, "");
}

// The resume file is renamed into place: a link shipped as "resume" is
// replaced, and its target is never written.
TEST(ResumeFile, ReplacesALinkInsteadOfWritingThroughIt) {
    TempDir dir;
    dir.Write("target.txt", "keep me");
    ASSERT_EQ(symlink("target.txt", (dir.path() + "/resume").c_str()), 0);
    Ending e = CloseWhileWaiting(dir, true, MachineRequestClose);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(dir.Read("target.txt"), "keep me");
    EXPECT_EQ(dir.Read("resume"), "5\r\n");
    struct stat st {};
    ASSERT_EQ(lstat((dir.path() + "/resume").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A resume file that cannot be written is said on standard error; the
// player still ends as usual. (A folder named "resume" stands in for a
// read-only folder, which root could write anyway.)
TEST(ResumeFile, AFailedWriteIsSaidInOneLine) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.File("resume").c_str(), 0755), 0);
    dir.Write("resume/inside", "x");
    testing::internal::CaptureStderr();
    Ending e = CloseWhileWaiting(dir, true, MachineRequestClose);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(err.rfind("kalder: cannot write the resume file in ", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_NE(e.out.find("KALDER"), std::string::npos);
}

}  // namespace
