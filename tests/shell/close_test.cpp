// Closing the window ends the player the way quitting does: the resume file
// when a presentation runs, then the closing banner and status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "machine/machine.h"
#include "services/misc.h"
#include "shell/player.h"
#include "shell/shell_state.h"
#include "support/temp_dir.h"

namespace {

// Runs CloseRequested in a child inside `dir`; returns its exit status.
int CloseInChild(const TempDir& dir, bool presentationRunning) {
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(90);
        if (!freopen("out.txt", "w", stdout)) _exit(91);
        MachineReset(MachineOptions{});
        InitServices();
        ResetShellState();
        Shell().CurrentScreen = 5;
        Shell().PresentationRunning = presentationRunning;
        MachineSetCloseHandler(CloseRequested);
        MachineRequestClose();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(CloseWindow, WritesTheResumeFileDuringAPresentation) {
    TempDir dir;
    EXPECT_EQ(CloseInChild(dir, true), 0);
    EXPECT_EQ(dir.Read("resume"), "5\r\n");
    EXPECT_NE(dir.Read("out.txt").find("KALDER"), std::string::npos);
}

TEST(CloseWindow, WritesNoResumeFileForASingleScreen) {
    TempDir dir;
    EXPECT_EQ(CloseInChild(dir, false), 0);
    EXPECT_EQ(dir.Read("resume"), "");
    EXPECT_NE(dir.Read("out.txt").find("KALDER"), std::string::npos);
}
