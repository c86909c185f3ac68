// A printer program that stops reading must not freeze the player, and it
// gets no descriptor of ours but its standard input.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/printer_sink.h"

namespace fs = std::filesystem;

namespace {

int gBreaths = 0;

std::vector<std::string> OpenFilesOf(int pid) {
    std::vector<std::string> targets;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        std::error_code ec;
        targets.push_back(fs::read_symlink(entry.path(), ec).string());
    }
    return targets;
}

TEST(PrinterSink, AProgramThatTakesNothingStallsTheWriteNotThePlayer) {
    PrinterPort port;
    port.destination = "|sleep 30";
    ASSERT_TRUE(PrinterSinkOpen(port));
    const std::string page(1 << 20, 'x');  // far more than a pipe holds
    gBreaths = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(PrinterSinkWrite(port, page.data(), page.size(), 300, [] { ++gBreaths; }));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(2000));
    // Breathing about every 20 ms while it waited.
    EXPECT_GE(gBreaths, 5);
    kill(port.childPid, SIGKILL);
    PrinterSinkClose(port);
}

TEST(PrinterSink, ClosingDoesNotWaitLongForAProgramThatNeverEnds) {
    PrinterPort port;
    port.destination = "|sleep 30";
    ASSERT_TRUE(PrinterSinkOpen(port));
    const int pid = port.childPid;
    const auto started = std::chrono::steady_clock::now();
    PrinterSinkClose(port);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    kill(pid, SIGKILL);
}

TEST(PrinterSink, TheProgramInheritsOnlyItsStandardStreams) {
    const std::string toneLog = fs::temp_directory_path() / ("kalder-tones-" + std::to_string(getpid()));
    MachineReset(MachineOptions{.printer = "|sleep 30", .toneLog = toneLog});
    ASSERT_TRUE(PrinterWrite("x", 1));
    const int pid = Pc().printer.childPid;
    ASSERT_GT(pid, 0);
    std::error_code ec;
    const std::string input = fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/0", ec).string();
    std::vector<std::string> files = OpenFilesOf(pid);
    kill(pid, SIGKILL);
    MachineShutdown();
    fs::remove(toneLog);
    EXPECT_EQ(input.rfind("pipe:", 0), 0u) << input;
    int copies = 0;
    for (const std::string& f : files) {
        EXPECT_NE(f, toneLog) << "the tone log leaked into the printer program";
        copies += f == input ? 1 : 0;
    }
    // A second copy of the pipe (its write end) would keep the program from
    // ever seeing the end of its input.
    EXPECT_EQ(copies, 1);
}

}  // namespace
