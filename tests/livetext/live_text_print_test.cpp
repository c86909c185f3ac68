// A paper copy of a Live Text file: the printer question, the printer's
// state, the exact bytes that reach the printer and a printer that stops
// taking them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "live_text_fixture.h"
#include "services/dialogs.h"
#include "support/print_system.h"

namespace {

constexpr uint8_t kEsc = 27;

std::string Margin(const std::string& line) { return std::string(8, ' ') + line + "\r\n"; }

// `count` lines "Line 00001 ..." ended by CR LF, and what the printer gets
// for them.
std::string DosLines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        char head[16];
        snprintf(head, sizeof head, "Line %05d", n);
        text += std::string(head) + std::string(static_cast<size_t>(n * 7 % 53), '.') + "\r\n";
    }
    return text;
}
std::string PrintedDosLines(int count) {
    std::string printed;
    for (int n = 1; n <= count; ++n) {
        char head[16];
        snprintf(head, sizeof head, "Line %05d", n);
        printed += Margin(std::string(head) + std::string(static_cast<size_t>(n * 7 % 53), '.'));
    }
    return printed;
}

class LiveTextPrint : public LiveTextTest {
protected:
    void SetUp() override {
        LiveTextTest::SetUp();
        UsePrinter(dir_.File("PRINTER.OUT"));
    }

    void UsePrinter(const std::string& destination, bool systemPrinter = false) {
        MachineOptions options;
        options.printer = destination;
        options.systemPrinter = systemPrinter;
        StartMachine(options);
        ASSERT_TRUE(SetVideoMode(16));
        MachineAttachHost(&host_);
    }

    // Everything the printer file has received so far.
    std::string Paper() const {
        std::ifstream in(dir_.File("PRINTER.OUT"), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    // A view over `bytes` as the viewer has it open, with its file name.
    LiveTextView& OpenNamed(const std::string& bytes) {
        LiveTextView& v = Open(bytes);
        v.FileName = dir_.File("TEXT.TXT");
        return v;
    }

    // Input from the next poll on.
    void FromNow() { next_ = host_.polls(); }

    // PrintText on `bytes` with the question answered yes; what was printed.
    std::string PrintAnsweredYes(const std::string& bytes) {
        LiveTextView& v = OpenNamed(bytes);
        const size_t before = Paper().size();
        FromNow();
        Key('y');
        PrintText(v);
        return Paper().substr(before);
    }

    // The dialog lines, recorded when the action runs.
    ScriptedHost::Action RecordDialog(std::vector<std::string>& into) {
        return [&into](Machine&) {
            for (int k = 1; k <= Dialog().DialogLineCount; ++k) into.push_back(Dialog().DialogLines[k]);
        };
    }
};

TEST_F(LiveTextPrint, EachTextLineGoesOutBehindAMarginWithoutPageBreaks) {
    const std::string longLine = [] {
        std::string s;
        for (int k = 0; k < 150; ++k) s += static_cast<char>('a' + k % 26);
        return s;
    }();
    const struct {
        const char* what;
        std::string file;
        std::string printed;
    } cases[] = {
        {"CR LF lines, an empty one printed as the margin", "One\r\n\r\nTwo\r\n", Margin("One") + Margin("") + Margin("Two")},
        {"a last line without a line end", "A\r\nB", Margin("A") + Margin("B")},
        {"CR alone ends a line", "A\rB\r", Margin("A") + Margin("B")},
        {"LF alone is an ordinary character", "A\nB\n", Margin("A\nB\n")},
        {"LF-only text longer than a line: its first 112 bytes", std::string(60, 'x') + "\n" +
                                                                    std::string(60, 'y') + "\n",
         Margin(std::string(60, 'x') + "\n" + std::string(51, 'y'))},
        {"150 characters: the first 112", longLine + "\r\nnext\r\n", Margin(longLine.substr(0, 112)) + Margin("next")},
        {"Ctrl-Z ends the text", "A\r\nB\x1A\r\nC\r\n", Margin("A") + Margin("B")},
        {"a form feed is an ordinary character", "A\x0C\r\n", Margin("A\x0C")},
        {"an empty file prints nothing", "", ""},
        {"Ctrl-Z first prints nothing", "\x1A" "A\r\n", ""},
        {"scrambled: plain text, no marker bytes", Scrambled("Secret one\r\n\r\nTwo\r\n"),
         Margin("Secret one") + Margin("") + Margin("Two")},
        {"scrambled with LF alone", Scrambled("A\nB"), Margin("A\nB")},
        {"scrambled, only the marker", Scrambled(""), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PrintAnsweredYes(c.file), c.printed);
        EXPECT_FALSE(Dialog().open);
        CloseLiveText(view_);
    }
}

TEST_F(LiveTextPrint, AFileFarLargerThanTheBufferPrintsWholeAndTheViewStays) {
    const int lines = 6000;  // about 170 kB
    LiveTextView& v = OpenNamed(Scrambled(DosLines(lines)));
    PageDown(v);
    const int32_t top = v.TopIndex;
    const int64_t start = v.BufferStart;
    const auto buffer = v.TextBuffer;
    FromNow();
    Key('y');
    PrintText(v);
    EXPECT_EQ(Paper(), PrintedDosLines(lines));
    EXPECT_EQ(v.TopIndex, top);
    EXPECT_EQ(v.BufferStart, start);
    EXPECT_TRUE(v.TextBuffer == buffer);
}

TEST_F(LiveTextPrint, NoAnswerOrAPrinterProblemPrintsNothing) {
    const struct {
        const char* what;
        PrinterStatus status;
        uint8_t answer;
        std::vector<std::string> message;
    } cases[] = {
        {"N", PrinterStatus::Ready, 'n', {}},
        {"Esc", PrinterStatus::Ready, kEsc, {}},
        {"out of paper", PrinterStatus::OutOfPaper, 'y', {"Printer out of paper", "Press any key.."}},
        {"not ready", PrinterStatus::NotReady, 'y', {"Problem with printer", "Press any key.."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LiveTextView& v = OpenNamed("Text\r\n");
        SetPrinterStatus(c.status);
        std::vector<std::string> question, message;
        FromNow();
        Then(RecordDialog(question));
        Key(c.answer);
        if (!c.message.empty()) {
            Then(RecordDialog(message));
            Key('x');  // any key ends the message
        }
        PrintText(v);
        EXPECT_EQ(question, std::vector<std::string>{"Is printer ready & on-line? (y/n)"});
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(Paper(), "");
        EXPECT_FALSE(Dialog().open);
        CloseLiveText(v);
    }
    // Once the printer is fixed, the next try prints.
    SetPrinterStatus(PrinterStatus::Ready);
    EXPECT_EQ(PrintAnsweredYes("Text\r\n"), Margin("Text"));
}

// The printer is a FIFO: without a reader it is a printer with a problem,
// said at once (opening it must not wait for a reader); with one, the text
// goes through it; a printer device such as the null device takes it.
TEST_F(LiveTextPrint, AFifoIsAPrinterOnlyWhileSomebodyReadsIt) {
    const std::string fifo = dir_.File("printer.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    UsePrinter(fifo);
    LiveTextView& v = OpenNamed("Text\r\n");
    std::vector<std::string> message;
    FromNow();
    Key('y');
    Then(RecordDialog(message));
    Key('x');
    const auto started = std::chrono::steady_clock::now();
    PrintText(v);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(message, (std::vector<std::string>{"Problem with printer", "Press any key.."}));
    EXPECT_FALSE(Dialog().open);
    CloseLiveText(v);

    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    std::vector<std::string> after;
    LiveTextView& again = OpenNamed("Text\r\n");
    FromNow();
    Key('y');
    Then(RecordDialog(after));
    PrintText(again);
    const auto problem = [&after] {
        return std::find(after.begin(), after.end(), "Problem with printer") != after.end();
    };
    EXPECT_FALSE(problem());
    char got[64] = {};
    const ssize_t n = read(reader, got, sizeof got);
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), Margin("Text"));
    close(reader);
    CloseLiveText(again);

    UsePrinter("/dev/null");
    LiveTextView& device = OpenNamed("Text\r\n");
    FromNow();
    Key('y');
    Then(RecordDialog(after));
    PrintText(device);
    EXPECT_FALSE(problem());
}

// With no destination given, the system's default printer gets the whole
// printout as one job, handed over when the printout ends, and the
// printer's question follows the queue's state.
TEST_F(LiveTextPrint, WithNoDestinationTheSystemsPrinterGetsEachPrintout) {
    const PrintSystemStandIn print;
    UsePrinter("", true);
    const int lines = 3000;
    LiveTextView& v = OpenNamed(Scrambled(DosLines(lines) + "Caf\x82 \xC9\xCD\xBB\r\n"));
    FromNow();
    Key('y');
    PrintText(v);
    ASSERT_EQ(print.Jobs(), 1);
    EXPECT_EQ(print.Job(1), PrintedDosLines(lines) + Margin("Café ╔═╗"));
    CloseLiveText(v);

    print.LpstatScript("if [ \"$1\" = -d ]; then echo 'system default destination: desk'; "
                       "else echo 'printer desk disabled since Tue 15 Dec 2026 -'; fi\n");
    LiveTextView& paused = OpenNamed("Text\r\n");
    std::vector<std::string> message;
    FromNow();
    Key('y');
    Then(RecordDialog(message));
    Key('x');
    PrintText(paused);
    EXPECT_EQ(message, (std::vector<std::string>{"Problem with printer", "Press any key.."}));
    EXPECT_EQ(print.Jobs(), 1);
}

TEST_F(LiveTextPrint, AFileGoneSinceOpeningPrintsNothingAndSaysNothing) {
    LiveTextView& v = OpenNamed("Text\r\n");
    v.FileName = dir_.File("GONE.TXT");
    std::vector<std::string> after;
    FromNow();
    Key('y');
    Then(RecordDialog(after));
    PrintText(v);
    EXPECT_EQ(Paper(), "");
    EXPECT_FALSE(Dialog().open);
}

TEST_F(LiveTextPrint, ThePrintKeyAsksAndPrintsOnlyWhereTheScreenAllowsIt) {
    for (bool printable : {true, false}) {
        SCOPED_TRACE(printable);
        const size_t before = Paper().size();
        std::vector<std::string> shown;
        drawn_.clear();
        FromNow();
        Key('p');
        Then(RecordDialog(shown));
        Key('y');
        Key(kEsc, 0, 40);
        Show(DosLines(50), 0, 10, printable);
        if (printable) {
            EXPECT_EQ(shown, std::vector<std::string>{"Is printer ready & on-line? (y/n)"});
            EXPECT_EQ(Paper().substr(before), PrintedDosLines(50));
        } else {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(Paper().size(), before);
        }
        // The window still shows its first page.
        ASSERT_FALSE(LastPage(10).empty());
        EXPECT_EQ(LastPage(10).front(), "Line 00001.......");
    }
}

// A scripted host that notes, while the player waits on the printer,
// whether the status line is up.
class PrinterWaitHost : public ScriptedHost {
public:
    void Breathe(Machine&) override { statusWhileWaiting = statusWhileWaiting || Status().StatusSaved; }
    bool statusWhileWaiting = false;
};

TEST_F(LiveTextPrint, APrinterThatStopsTakingTextIsReportedAndTheViewerGoesOn) {
    UsePrinter("|sleep 30");
    PrinterWaitHost host;
    MachineAttachHost(&host);
    LiveTextView& v = OpenNamed(DosLines(20000));  // far more than a pipe holds
    v.StatusLines = true;
    std::vector<std::string> message;
    int boxPolls = 0;
    host.At(20, [](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{'y', 0}); });
    // The message comes after the printer has given up, however many polls
    // the wait took: look at every poll until it is there.
    for (int k = 21; k < 20000; ++k)
        host.At(k, [&message, &boxPolls](Machine& m) {
            if (!Dialog().open || Dialog().DialogLines[1] != "Problem with printer") return;
            if (message.empty())
                for (int n = 1; n <= Dialog().DialogLineCount; ++n) message.push_back(Dialog().DialogLines[n]);
            // A key now and then until the box takes one: it discards those
            // that come before it waits.
            if (++boxPolls % 50 == 0) KeyboardPush(m.keyboard, KeyStroke{'x', 0});
        });
    const auto started = std::chrono::steady_clock::now();
    PrintText(v);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_TRUE(host.statusWhileWaiting);  // "Printing, please wait..."
    EXPECT_EQ(message, (std::vector<std::string>{"Problem with printer", "Press any key.."}));
    // One wait of the printer's, not one per line.
    EXPECT_LT(took, std::chrono::seconds(12));
    EXPECT_FALSE(Dialog().open);
    if (Pc().printer.childPid > 0) kill(Pc().printer.childPid, SIGKILL);
    MachineAttachHost(&host_);
}

}  // namespace
