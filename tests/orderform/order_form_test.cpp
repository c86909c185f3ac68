// The order form program as a whole, in the test process: the viewer
// answers, the printer destination is a file or a program in a temporary
// folder that is the current folder.
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orderform/order_form.h"
#include "support/temp_dir.h"
#include "viewer.h"

namespace {

const std::string kForm = "ACME ORDER FORM\r\nItem: one widget\r\nPrice: 10\r\n";

// Runs in a fresh temporary folder, the current folder while it lives.
class OrderFormTest : public ViewerTest {
protected:
    void SetUp() override {
        ASSERT_NE(getcwd(old_dir_, sizeof old_dir_), nullptr);
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
        UsePrinter(dir_.File("printed.txt"));
    }
    void TearDown() override {
        ViewerTest::TearDown();
        EXPECT_EQ(chdir(old_dir_), 0);
    }

    void UsePrinter(const std::string& destination) {
        MachineOptions options;
        options.printer = destination;
        Start(options);
    }

    // Answers yes, then the six questions.
    void AnswerAll(const std::vector<std::string>& answers) {
        viewer_.Type("y");
        for (const std::string& a : answers) viewer_.Type(a).Enter();
    }

    int Run(std::vector<std::string> args = {}) {
        const int status = RunOrderForm(args);
        MachineShutdown();
        return status;
    }

    // A printer program that never reads is stopped before the machine
    // closes its pipe (which would wait for it to finish).
    static void StopPrinterProgram() {
        if (Pc().printer.childPid > 0) kill(Pc().printer.childPid, SIGKILL);
        MachineShutdown();
    }

    // The screen as the program leaves it: grey on black, cursor shown.
    static void ExpectEndScreen() {
        for (const TextCell& c : Pc().adapter.text) {
            ASSERT_EQ(c.ch, ' ');
            ASSERT_EQ(c.attr, 0x07);
        }
        EXPECT_EQ(Pc().adapter.cursorStart, 5);
        EXPECT_EQ(Pc().adapter.cursorEnd, 6);
    }

    TempDir dir_;
    char old_dir_[4096] = {};
};

TEST_F(OrderFormTest, AsksEverythingAndPrintsTheForm) {
    dir_.Write("order.frm", kForm);
    AnswerAll({"Ada Byron", "12 Loom Street", "", "London", "", "020 555 0199"});
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(viewer_.done());
    EXPECT_EQ(dir_.Read("printed.txt"),
              "ACME ORDER FORM\r\nItem: one widget\r\nPrice: 10\r\n\r\n\r\n\r\n"
              "          Send to:\r\n          Ada Byron\r\n          12 Loom Street\r\n"
              "          London\r\n          Phone: 020 555 0199\r\n");
    ExpectEndScreen();
}

TEST_F(OrderFormTest, AnswersAreCutTo50Characters) {
    dir_.Write("order.frm", "");
    AnswerAll({std::string(44, 'n'), "a", "", "", "", std::string(44, 'p')});
    EXPECT_EQ(Run(), 0);
    // The fields are 43 and 44 wide: nothing reaches 50, and the 45th
    // character typed into the phone field never arrives.
    const std::string printed = dir_.Read("printed.txt");
    EXPECT_NE(printed.find("          " + std::string(43, 'n') + "\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Phone: " + std::string(44, 'p') + "\r\n"), std::string::npos) << printed;
}

TEST_F(OrderFormTest, NoFormFileEndsAtOnceWithNothingAsked) {
    EXPECT_EQ(Run({"red"}), 0);
    EXPECT_EQ(dir_.Read("printed.txt"), "");
    ExpectEndScreen();
}

TEST_F(OrderFormTest, NoAtThePrinterQuestionEnds) {
    dir_.Write("order.frm", kForm);
    viewer_.Type("n");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(viewer_.done());
    EXPECT_EQ(dir_.Read("printed.txt"), "");
}

// The printer says what is wrong, centred, before anything is asked.
TEST_F(OrderFormTest, APrinterThatIsNotReadyIsSaidAndNothingIsPrinted) {
    struct Case {
        PrinterStatus status;
        std::string first;
    };
    for (const Case& c : {Case{PrinterStatus::OutOfPaper, "Printer out of paper"},
                          Case{PrinterStatus::NotReady, "Problem with printer"}}) {
        SCOPED_TRACE(c.first);
        UsePrinter(dir_.File("printed.txt"));
        dir_.Write("order.frm", kForm);
        SetPrinterStatus(c.status);
        std::vector<std::string> lines;
        viewer_.Type("y").Do([&](Machine&) {
            for (int n = 1; n <= Dialogs().LineCount; ++n) lines.push_back(Dialogs().MessageLines[static_cast<size_t>(n)]);
        });
        viewer_.Type("x");
        EXPECT_EQ(Run(), 0);
        EXPECT_TRUE(viewer_.done());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], "  Press any key..   ");
        EXPECT_EQ(dir_.Read("printed.txt"), "");
    }
}

// Ctrl-Break ends the program at its next key read, wherever it is: the
// keys typed around it are thrown away, "^C" and a line break go where the
// cursor was, every other cell stays as it was, nothing is printed or kept.
TEST_F(OrderFormTest, CtrlBreakEndsWithStatus255LeavingTheScreen) {
    struct Case {
        const char* where;
        std::vector<std::string> typedBefore;  // the printer's answer, then whole answers
    };
    for (const Case& c : {Case{"at the printer question", {}}, Case{"typing the name", {"y", "Ada"}},
                          Case{"typing the phone number", {"y", "Ada\r", "Loom St\r", "\r", "\r", "\r", "555"}}}) {
        SCOPED_TRACE(c.where);
        UsePrinter(dir_.File("printed.txt"));
        dir_.Write("order.frm", kForm);
        for (const std::string& text : c.typedBefore) {
            for (char ch : text) ch == '\r' ? viewer_.Enter() : viewer_.Type(std::string(1, ch));
        }
        TextCells before{};
        int column = 0, row = 0;
        viewer_.Do([&](Machine& m) {
            before = m.adapter.text;
            column = m.adapter.cursorColumn + 1;
            row = m.adapter.cursorRow + 1;
            KeyboardPush(m.keyboard, KeyStroke{'b', 48});
            KeyboardPush(m.keyboard, kCtrlBreakKey);
            KeyboardPush(m.keyboard, KeyStroke{'d', 32});
        });
        EXPECT_EQ(Run(), kHaltBreak);
        EXPECT_TRUE(viewer_.done());
        EXPECT_TRUE(Pc().keyboard.queue.empty()) << "the keys waiting are thrown away";
        ASSERT_LT(column, kTextColumns);
        TextCells expected = before;
        const size_t at = static_cast<size_t>((row - 1) * kTextColumns + (column - 1));
        for (size_t k = 0; k < expected.size(); ++k) {
            const TextCell& cell = Pc().adapter.text[k];
            if (k == at || k == at + 1) {
                EXPECT_EQ(cell.ch, k == at ? '^' : 'C') << "cell " << k;
            } else {
                EXPECT_TRUE(cell.ch == before[k].ch && cell.attr == before[k].attr) << "cell " << k << " changed";
            }
        }
        EXPECT_EQ(WhereX(), 1);
        EXPECT_EQ(WhereY(), row + 1);
        EXPECT_EQ(dir_.Read("printed.txt"), "");
        EXPECT_NE(access(dir_.File("order1.prn").c_str(), F_OK), 0) << "nothing is kept";
    }
}

// On the last row, the line break after "^C" scrolls the screen up a row.
TEST_F(OrderFormTest, CtrlBreakOnTheLastRowScrollsTheScreen) {
    ClearRect(1, 1, kTextColumns, kTextRows);
    WriteAt(1, 1, "top row");
    WriteAt(1, 2, "second row");
    GotoXY(70, kTextRows);
    KeyboardPush(Pc().keyboard, kCtrlBreakKey);
    try {
        WriteAt(1, 10, "never written");
        ADD_FAILURE() << "Ctrl-Break did not end the program";
    } catch (const ConsoleHalt& halt) {
        EXPECT_EQ(halt.status, kHaltBreak);
    }
    EXPECT_EQ(Text(Pc().adapter.text, 1, 1, 10), "second row");
    EXPECT_EQ(Text(Pc().adapter.text, 70, kTextRows - 1, 2), "^C");
    EXPECT_EQ(Text(Pc().adapter.text, 1, 9, 13), std::string(13, ' '));
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), kTextRows);
}

// A saved screen whose memory cannot be had ends the program with status
// 203 when the first box opens, the cleared screen left as it is.
TEST_F(OrderFormTest, NoMemoryForASavedScreenEndsWithStatus203) {
    dir_.Write("order.frm", kForm);
    viewer_.Type("y");
    Dialogs().HeapLimit = sizeof(SavedScreen) - 1;
    EXPECT_EQ(Run(), kHaltNoMemory);
    for (const TextCell& c : Pc().adapter.text) {
        ASSERT_EQ(c.ch, ' ');
        ASSERT_EQ(c.attr, 0x1F) << "the blue screen of the start";
    }
    EXPECT_EQ(dir_.Read("printed.txt"), "");
}

TEST_F(OrderFormTest, ColourNamesChooseTheColours) {
    struct Case {
        std::vector<std::string> args;
        int screen, box, text, shadow, frame;
    };
    const Case cases[] = {
        {{}, 1, 2, 15, 0, 14},
        {{"red"}, 4, 2, 15, 0, 14},
        {{"LightBlue"}, 9, 2, 15, 0, 14},
        {{"black", "white", "BLUE", "Brown", "lightmagenta"}, 0, 15, 1, 6, 13},
        {{"", "cyan"}, 1, 3, 15, 0, 14},
        {{"purple", "grey", "lightgrey", "lightgray"}, 1, 2, 15, 7, 14},
        {{"red", "red", "red", "red", "red", "yellow"}, 4, 4, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        UsePrinter("");
        dir_.Write("order.frm", kForm);
        TextCells question{};
        viewer_.Look(question).Type("n");
        EXPECT_EQ(Run(c.args), 0);
        const DialogState& d = Dialogs();
        EXPECT_EQ(d.ScreenBackground, c.screen);
        EXPECT_EQ(d.DialogBackground, c.box);
        EXPECT_EQ(d.DialogText, c.text);
        EXPECT_EQ(d.ShadowColour, c.shadow);
        EXPECT_EQ(d.FrameColour, c.frame);
        // What the viewer saw: the screen's corner, the frame's corner, the
        // first letter of the question, the shadow's corner.
        const auto attr = [&](int column, int row) { return Cell(question, column, row).attr; };
        EXPECT_EQ(attr(1, 1) >> 4, c.screen & 7);
        EXPECT_EQ(attr(23, 10), (c.box & 7) << 4 | c.frame);
        EXPECT_EQ(Cell(question, 25, 11).ch, 'I');
        EXPECT_EQ(attr(25, 11), (c.box & 7) << 4 | c.text);
        EXPECT_EQ(attr(58, 14) >> 4, c.shadow & 7);
    }
}

// A printer destination that opens but takes nothing (a full disk): the
// viewer is told, and the answers are kept with the form beside
// "order.frm".
TEST_F(OrderFormTest, APrinterThatFailsKeepsTheFormAndSaysWhere) {
    UsePrinter("/dev/full");
    dir_.Write("order.frm", kForm);
    dir_.Write("order1.prn", "kept before");
    std::vector<std::string> lines;
    AnswerAll({"Ada", "Loom St", "", "", "", ""});
    viewer_.Do([&](Machine&) {
        for (int n = 1; n <= Dialogs().LineCount; ++n) lines.push_back(Dialogs().MessageLines[static_cast<size_t>(n)]);
    });
    viewer_.Type(" ");
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(viewer_.done());
    EXPECT_EQ(lines, (std::vector<std::string>{"     Problem with printer     ", "The form is kept in order2.prn",
                                               "       Press any key..        "}));
    EXPECT_EQ(dir_.Read("order2.prn"),
              kForm + "\r\n\r\n\r\n          Send to:\r\n          Ada\r\n          Loom St\r\n");
    EXPECT_EQ(dir_.Read("order1.prn"), "kept before");
    EXPECT_EQ(Order().closingNote, "the printer did not take the order form; it is kept in order2.prn");
    ExpectEndScreen();
}

// A host that watches the screen while the program waits on the printer.
class WatchingViewer : public Viewer {
public:
    void Breathe(Machine& m) override {
        // "Printing..." at column 35 of row 12, inside its box.
        const TextCell* row12 = &m.adapter.text[11 * kTextColumns];
        if (row12[34].ch == 'P' && row12[33].ch == ' ' && row12[32].ch == 0xBA) sawPrinting = true;
        if (closeWhilePrinting) MachineRequestClose();
    }
    bool sawPrinting = false;
    bool closeWhilePrinting = false;
};

// Far more than a pipe holds, for a printer that takes nothing.
std::string LongForm() {
    std::string form;
    for (int n = 0; n < 4000; ++n) form += "Line " + std::to_string(n) + " of a long order form, in plain words.\r\n";
    return form;
}

TEST_F(OrderFormTest, APrinterThatStopsTakingTheFormLeavesPrintingUpThenKeepsTheForm) {
    UsePrinter("|sleep 30");
    WatchingViewer watcher;
    MachineAttachHost(&watcher);
    const std::string form = LongForm();
    dir_.Write("order.frm", form);
    watcher.Type("y");
    for (const char* answer : {"Ada", "Loom St", "", "", "", "555"}) watcher.Type(answer).Enter();
    watcher.Type("k");
    EXPECT_EQ(RunOrderForm({}), 0);
    StopPrinterProgram();
    EXPECT_TRUE(watcher.done());
    EXPECT_TRUE(watcher.sawPrinting) << "\"Printing...\" stays up while the printer is waited on";
    const std::string kept = dir_.Read("order1.prn");
    EXPECT_EQ(kept.size(), form.size() + std::string("\r\n          Send to:\r\n          Ada\r\n          Loom St\r\n"
                                                     "          Phone: 555\r\n").size());
    EXPECT_EQ(kept.substr(kept.size() - 45), form.substr(form.size() - 45));
    MachineAttachHost(&viewer_);
}

// Closing the window (or a signal) while the form is printing: the program
// ends as asked, and the form is kept.
TEST_F(OrderFormTest, ClosedWhilePrintingTheFormIsKept) {
    UsePrinter("|sleep 30");
    WatchingViewer watcher;
    watcher.closeWhilePrinting = true;
    MachineAttachHost(&watcher);
    dir_.Write("order.frm", LongForm());
    watcher.Type("y");
    for (const char* answer : {"Ada", "Loom St", "", "", "", ""}) watcher.Type(answer).Enter();
    bool ended = false;
    try {
        RunOrderForm({});
    } catch (const ProgramEnd& end) {
        ended = end.closed;
        EndOrderFormOnClose();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(Order().closingNote, "the printer did not take the order form; it is kept in order1.prn");
    EXPECT_NE(dir_.Read("order1.prn").find("          Send to:\r\n          Ada\r\n"), std::string::npos);
    ExpectEndScreen();
    StopPrinterProgram();
    MachineAttachHost(&viewer_);
}

}  // namespace
