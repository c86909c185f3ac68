// Printing with no destination given: the system's default queue, asked
// through `lpstat` whether it takes jobs, handed each printout through `lp`
// as UTF-8 text. Stand-ins of both commands come first on PATH.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "machine/printer_sink.h"
#include "machine/system_printer.h"
#include "support/print_system.h"

namespace {

constexpr const char* kDefault = "system default destination: desk";
constexpr const char* kIdle = "printer desk is idle.  enabled since Tue 15 Dec 2026 09:00:00 AM UTC";

PrinterPort SystemPort() {
    PrinterPort port;
    port.systemQueue = true;
    return port;
}

TEST(SystemPrinter, IsReadyWhileTheDefaultQueueTakesJobs) {
    struct Case {
        const char* what;
        std::string defaultAnswer, queueAnswer;
        bool withLp;
        bool ready;
    };
    // Readiness needs a default queue, a state line for exactly that queue, and `lp`. The desk2
    // case catches a match by prefix, since "printer desk2" begins with "printer desk".
    const std::vector<Case> cases = {
        {"idle", kDefault, kIdle, true, true},
        {"printing", kDefault, "printer desk now printing desk-12.  enabled since Tue 15 Dec 2026", true, true},
        {"disabled", kDefault, "printer desk disabled since Tue 15 Dec 2026 -\n\tPaused", true, false},
        {"no default", "no system default destination", kIdle, true, false},
        {"another queue's state", kDefault, "printer desk2 is idle.  enabled since Tue 15 Dec 2026", true, false},
        {"no lp to hand jobs to", kDefault, kIdle, false, false},
    };
    for (const Case& c : cases) {
        const PrintSystemStandIn print(c.defaultAnswer, c.queueAnswer, c.withLp);
        PrinterPort port = SystemPort();
        EXPECT_EQ(PrinterSinkReady(port), c.ready) << c.what;
    }
}

TEST(SystemPrinter, APrintSystemThatFailsOrHangsIsNotReady) {
    const PrintSystemStandIn print;
    PrinterPort port = SystemPort();
    print.LpstatScript("echo 'lpstat: Scheduler is not running.' >&2\nexit 1\n");
    EXPECT_FALSE(PrinterSinkReady(port));
    EXPECT_FALSE(PrinterSinkOpen(port));

    // One that never answers is given up within a few seconds, breathing.
    print.LpstatScript("exec sleep 60\n");
    // Static, so the lambda can count without a capture; the reset on the next line keeps a
    // repeated run in the same process from starting at the old count.
    static int breaths = 0;
    breaths = 0;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(PrinterSinkReady(port, [] { ++breaths; }));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::seconds(6));
    // The callback has to run repeatedly during the wait, not just once around it.
    EXPECT_GE(breaths, 20);
}

TEST(SystemPrinter, EachPrintoutIsAJobOfUtf8Text) {
    const PrintSystemStandIn print;
    PrinterPort port = SystemPort();
    ASSERT_TRUE(PrinterSinkReady(port));
    // Code page 437: u umlaut, sharp s, a box corner; line ends and a form
    // feed are the printer's controls and stay.
    const std::string first = "        Gr\x81\xE1" "e \xC9\r\n\x0C";
    ASSERT_TRUE(PrinterSinkOpen(port));
    ASSERT_TRUE(PrinterSinkWrite(port, first.data(), first.size(), 1000, nullptr));
    PrinterSinkEndJob(port);
    ASSERT_EQ(print.Jobs(), 1);
    // The 18 bytes written become 22: ü and ß take two bytes each in UTF-8 and the corner takes
    // three.
    EXPECT_EQ(print.Job(1), "        Grüße ╔\r\n\f");
    EXPECT_EQ(print.JobArguments(1), "-s\n-d\ndesk\n");

    // The same port is opened again after an ended job, with no close in between.
    ASSERT_TRUE(PrinterSinkOpen(port));
    ASSERT_TRUE(PrinterSinkWrite(port, "two\r\n", 5, 1000, nullptr));
    PrinterSinkEndJob(port);
    EXPECT_EQ(print.Jobs(), 2);
    EXPECT_EQ(print.Job(2), "two\r\n");
    PrinterSinkClose(port);
}

TEST(SystemPrinter, AGivenDestinationKeepsItsBytesAndStaysOpen) {
    const PrintSystemStandIn print;
    TempDir dir;
    PrinterPort port = SystemPort();
    // systemQueue is still true here, so this checks that the destination wins over it.
    port.destination = dir.File("PRN");
    ASSERT_TRUE(PrinterSinkOpen(port));
    ASSERT_TRUE(PrinterSinkWrite(port, "\x81\r\n", 3, 1000, nullptr));
    PrinterSinkEndJob(port);
    // No second open after the job's end: both writes must land in the one file, in order.
    ASSERT_TRUE(PrinterSinkWrite(port, "\xE1\r\n", 3, 1000, nullptr));
    PrinterSinkClose(port);
    EXPECT_EQ(dir.Read("PRN"), "\x81\r\n\xE1\r\n");
    EXPECT_EQ(print.Jobs(), 0);
}

}  // namespace
