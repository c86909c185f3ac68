// A printer program that stops reading must not freeze the player, and it
// gets no descriptor of ours but its standard input.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/printer_sink.h"
#include "support/program_probe.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

int gBreaths = 0;

using Clock = std::chrono::steady_clock;

long MsSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}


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

// A FIFO as the destination: nobody reading it is a printer that is not
// ready, found out at once; a reader that stops reading stalls the write
// for its limit only, as a printer program does; a reader gets the bytes.
TEST(PrinterSink, AFifoIsOpenedWithoutBlocking) {
    TempDir dir;
    const std::string fifo = dir.File("printer.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    MachineReset(MachineOptions{.printer = fifo});
    Clock::time_point start = Clock::now();
    EXPECT_EQ(PrinterPortStatus(), PrinterStatus::NotReady);
    EXPECT_FALSE(PrinterWrite("x", 1));
    EXPECT_LT(MsSince(start), 1000);
    MachineShutdown();

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    PrinterPort port;
    port.destination = fifo;
    ASSERT_TRUE(PrinterSinkReady(port));
    EXPECT_TRUE(PrinterSinkWrite(port, "ab", 2, 300, nullptr));
    char got[4] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 2);
    EXPECT_EQ(std::string(got, 2), "ab");

    const std::string page(1 << 20, 'x');  // far more than a FIFO holds
    gBreaths = 0;
    start = Clock::now();
    EXPECT_FALSE(PrinterSinkWrite(port, page.data(), page.size(), 300, [] { ++gBreaths; }));
    EXPECT_GE(MsSince(start), 300);
    EXPECT_LT(MsSince(start), 2000);
    EXPECT_GE(gBreaths, 5);
    PrinterSinkClose(port);
    close(reader);
}

// Printer devices stay destinations (here the null device); a folder or a
// file that cannot be written is a printer that is not ready.
TEST(PrinterSink, DevicesTakeOutputAndUnwritablePathsAreNotReady) {
    TempDir dir;
    dir.Write("locked.txt", "");
    ASSERT_EQ(chmod(dir.File("locked.txt").c_str(), 0444), 0);
    const bool root = geteuid() == 0;  // root writes a read-only file all the same
    const struct {
        std::string destination;
        bool ready;
    } cases[] = {
        {"/dev/null", true},
        {dir.File("out.prn"), true},
        {dir.path(), false},
        {dir.File("no/such/folder/out.prn"), false},
        {dir.File("locked.txt"), root},
    };
    for (const auto& c : cases) {
        PrinterPort port;
        port.destination = c.destination;
        EXPECT_EQ(PrinterSinkReady(port), c.ready) << c.destination;
        if (c.ready) {
            EXPECT_TRUE(PrinterSinkWrite(port, "line\r\n", 6, 300, nullptr)) << c.destination;
        }
        PrinterSinkClose(port);
    }
    EXPECT_EQ(dir.Read("out.prn"), "line\r\n");
}

// A printer program that never reads, with a child that ignores SIGTERM:
// the player gives it a moment to finish, then ends its whole group, so
// nothing of it outlives the player or holds the player's output open.
TEST(PrinterSink, ClosingEndsThePrinterProgramWithAllItStarted) {
    TempDir dir;
    setenv("PROBE_OUT", dir.File("probe.txt").c_str(), 1);
    setenv("PROBE_GRANDCHILD", "1", 1);
    setenv("PROBE_SLEEP_MS", "30000", 1);
    PrinterPort port;
    port.destination = "|" + BinPath("program_probe") + " a b";
    ASSERT_TRUE(PrinterSinkOpen(port));
    ASSERT_TRUE(PrinterSinkWrite(port, "text\r\n", 6, 300, nullptr));
    // The probe records its run (and its child) before it sleeps.
    Clock::time_point start = Clock::now();
    while (ReadProbeRuns(dir.File("probe.txt")).empty() && MsSince(start) < 10000) usleep(10000);
    start = Clock::now();
    PrinterSinkClose(port);
    const long took = MsSince(start);
    unsetenv("PROBE_OUT");
    unsetenv("PROBE_GRANDCHILD");
    unsetenv("PROBE_SLEEP_MS");

    std::vector<ProbeRun> runs = ReadProbeRuns(dir.File("probe.txt"));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, (std::vector<std::string>{"a", "b"}));
    ASSERT_GT(runs[0].grandchild, 0);
    EXPECT_FALSE(ProcessAlive(runs[0].pid));
    EXPECT_FALSE(ProcessAlive(runs[0].grandchild)) << "the printer program's child outlived it";
    // Two seconds to finish, one to heed SIGTERM.
    EXPECT_GE(took, 2000);
    EXPECT_LT(took, 5000);
}

// A printer program finishes its work after its input ends (a spooler
// hands the job on then): it is given the moment it needs.
TEST(PrinterSink, AProgramMayFinishItsWork) {
    TempDir dir;
    dir.Write("spool", "#!/bin/sh\ncat > \"$1\"\nsleep 0.5\necho handed on >> \"$1\"\n");
    ASSERT_EQ(chmod(dir.File("spool").c_str(), 0755), 0);
    PrinterPort port;
    port.destination = "|" + dir.File("spool") + " " + dir.File("job");
    ASSERT_TRUE(PrinterSinkOpen(port));
    ASSERT_TRUE(PrinterSinkWrite(port, "text\r\n", 6, 300, nullptr));
    PrinterSinkClose(port);
    EXPECT_EQ(dir.Read("job"), "text\r\nhanded on\n");
}

// When the player ends in the middle of a printout (a breath ends it), the
// printout is lost anyway: the printer program is ended at once instead
// of being given time to finish.
TEST(PrinterSink, EndingDuringAWriteEndsThePrinterProgramAtOnce) {
    struct Ended {};
    PrinterPort port;
    port.destination = "|sleep 30";
    ASSERT_TRUE(PrinterSinkOpen(port));
    const int pid = port.childPid;
    const std::string page(1 << 20, 'x');  // far more than a pipe holds
    EXPECT_THROW(PrinterSinkWrite(port, page.data(), page.size(), 5000, [] { throw Ended{}; }), Ended);
    const Clock::time_point start = Clock::now();
    PrinterSinkClose(port);
    EXPECT_LT(MsSince(start), 1500);
    EXPECT_FALSE(ProcessAlive(pid));
}

}  // namespace
