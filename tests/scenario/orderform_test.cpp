// The order form program seen from outside: started headless in a folder
// with a form file, driven by a script, its screens read back from the
// snapshots cell by cell, its printout from the printer file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenario/player_scenario.h"
#include "scenario/text_snapshot.h"
#include "support/print_system.h"

namespace {

const std::string kThreeLines = "ACME ORDER FORM\r\nOne widget, blue\r\nTotal: 10.00\r\n";
// What the print system's `lpstat` says when there is no default queue.
constexpr const char* kNoDefaultQueue = "no system default destination";

// Runs orderform in `dir` with the script and the colour arguments; the
// printer is "printed.txt" there unless `options` name another.
RunResult RunOrderForm(const TempDir& dir, const std::string& script, std::vector<std::string> args = {},
                       std::vector<std::string> options = {"--printer", "printed.txt"}) {
    dir.Write("script.txt", script);
    std::vector<std::string> argv = {"--headless", "--script", dir.File("script.txt")};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), args.begin(), args.end());
    RunOptions run;
    run.workDir = dir.path();
    run.timeoutMs = 30000;
    run.unsetEnv = {"KALDER_PRINTER", "DISPLAY", "WAYLAND_DISPLAY"};
    return RunProgram(BinPath("orderform"), argv, run);
}

SeenScreen Screen(const TempDir& dir, const std::string& name) {
    const PngImage image = Snapshot(dir, name);
    EXPECT_EQ(image.width, 640);
    EXPECT_EQ(image.height, 400);
    return ReadTextScreen(image);
}

struct Colours {
    int screen = 1, box = 2, text = 15, shadow = 0, frame = 14;
};

// The box with its top-left corner at (x, y) for w x h lines as the viewer
// sees it: every cell of the screen checked, the frame's characters and
// colours, the shadow right and below, the screen's colour around it.
void ExpectBox(const SeenScreen& s, int x, int y, int w, int h, const Colours& c = {}) {
    const int right = x + w + 3, bottom = y + h + 1;
    int wrong = 0;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const SeenCell& cell = SeenAt(s, column, row);
            const bool inBox = column >= x && column <= right && row >= y && row <= bottom;
            const bool inShadow = column > x && column <= right + 1 && row > y && row <= bottom + 1;
            int ch = ' ', fg = -1, bg = c.screen & 7;
            if (inBox) {
                bg = c.box & 7;
                const bool top = row == y, low = row == bottom;
                if (top || low) {
                    ch = column == x ? (top ? 0xC9 : 0xC8) : column == right ? (top ? 0xBB : 0xBC) : 0xCD;
                    fg = c.frame;
                } else if (column == x || column == right) {
                    ch = 0xBA;
                    fg = c.frame;
                } else {
                    ch = -2;  // the lines: checked by the caller
                }
            } else if (inShadow) {
                bg = c.shadow & 7;
            }
            const bool ok = (ch == -2 || cell.ch == ch) && (fg < 0 || cell.fg == fg) && cell.bg == bg;
            if (!ok && ++wrong <= 5) {
                ADD_FAILURE() << "cell (" << column << ", " << row << ") shows " << cell.ch << " in " << cell.fg
                              << " on " << cell.bg << "; expected " << ch << " in " << fg << " on " << bg;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The text at (column, row), its first letter in `fg`.
void ExpectLine(const SeenScreen& s, int column, int row, const std::string& text, int fg = 15) {
    EXPECT_EQ(SeenText(s, column, row, static_cast<int>(text.size())), text) << "row " << row;
    const size_t ink = text.find_first_not_of(' ');
    if (ink != std::string::npos) {
        EXPECT_EQ(SeenAt(s, column + static_cast<int>(ink), row).fg, fg) << "row " << row;
    }
}

const char* const kAnswers =
    "type Ada Byron\nkey Enter\n"
    "type 12 Loom Street\nkey Enter\n"
    "type Marylebone\nkey Enter\n"
    "key Enter\n"
    "key Enter\n"
    "type 020 555 0199\nkey Enter\n";

TEST(OrderForm, ThePrinterQuestionInTheDefaultColours) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir, "snap question.png\nkey n\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const SeenScreen s = Screen(dir, "question.png");
    // Lines of 29 and 31 characters: the box from column 23 to 57, rows 10
    // to 13, white text on green, a yellow frame, a black shadow, on blue.
    ExpectBox(s, 23, 10, 31, 2);
    ExpectLine(s, 25, 11, "Is printer ready and on line?");
    ExpectLine(s, 25, 12, "Press [Y] if Yes, or [N] if No.");
    EXPECT_EQ(dir.Read("printed.txt"), "");
}

TEST(OrderForm, ColourNamesOnTheCommandLine) {
    struct Case {
        std::vector<std::string> args;
        Colours colours;
    };
    const Case cases[] = {
        {{"RED"}, {4, 2, 15, 0, 14}},
        {{"red"}, {4, 2, 15, 0, 14}},
        // A bright colour as a background shows as its dark one.
        {{"lightblue"}, {1, 2, 15, 0, 14}},
        {{"cyan", "lightred", "black", "white", "lightgreen"}, {3, 4, 0, 7, 10}},
        // A name that is no colour keeps the default.
        {{"sky", "Magenta"}, {1, 5, 15, 0, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        TempDir dir;
        dir.Write("order.frm", kThreeLines);
        RunResult r = RunOrderForm(dir, "snap question.png\nkey n\n", c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const SeenScreen s = Screen(dir, "question.png");
        ExpectBox(s, 23, 10, 31, 2, c.colours);
        ExpectLine(s, 25, 11, "Is printer ready and on line?", c.colours.text);
    }
}

TEST(OrderForm, TheNameAndPhoneQuestions) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir,
                               "key y\nsnap name.png\ntype Ada\nkey Enter\n"
                               "type 1\nkey Enter\nkey Enter\nkey Enter\nkey Enter\n"
                               "snap phone.png\n"
                               "type 01234567890123456789012345678901234567890123X\n"
                               "snap full.png\nkey Enter\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // One line of 43 characters and the input line: columns 17 to 63, rows
    // 10 to 13, the input on row 12 with the cursor at its start.
    const SeenScreen name = Screen(dir, "name.png");
    ExpectBox(name, 17, 10, 43, 2);
    ExpectLine(name, 19, 11, "           Please type your name:          ");
    EXPECT_EQ(SeenText(name, 18, 12, 45), std::string(45, ' '));
    // Two lines of 44: columns 16 to 63, rows 10 to 14, the shadow to
    // column 64 and row 15, the input on row 13.
    const SeenScreen phone = Screen(dir, "phone.png");
    ExpectBox(phone, 16, 10, 44, 3);
    ExpectLine(phone, 18, 11, "Please type your area code and phone number:");
    ExpectLine(phone, 18, 12, "   (Just press [Enter] if not available)    ");
    // 45 characters typed into a field of 44: the 45th is ignored.
    const SeenScreen full = Screen(dir, "full.png");
    ExpectLine(full, 18, 13, "01234567890123456789012345678901234567890123");
    EXPECT_EQ(SeenAt(full, 62, 13).ch, ' ');
    EXPECT_NE(dir.Read("printed.txt").find("          Phone: 01234567890123456789012345678901234567890123\r\n"),
              std::string::npos);
}

TEST(OrderForm, PrintsAThreeLineFormWithTheAnswers) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir, std::string("key y\n") + kAnswers);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("printed.txt"),
              "ACME ORDER FORM\r\nOne widget, blue\r\nTotal: 10.00\r\n\r\n\r\n"
              "\r\n"
              "          Send to:\r\n"
              "          Ada Byron\r\n"
              "          12 Loom Street\r\n"
              "          Marylebone\r\n"
              "          Phone: 020 555 0199\r\n");
    EXPECT_EQ(r.err, "");
}

TEST(OrderForm, ALongFormLineAndNoOptionalAnswers) {
    TempDir dir;
    const std::string line100 = std::string(60, '=') + std::string(20, '+') + std::string(20, '#');
    dir.Write("order.frm", line100 + "\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
    // Backspace on the empty name field does nothing; a tilde is lost.
    RunResult r = RunOrderForm(dir,
                               "key y\nkey Backspace\ntype Ad~a\nkey Enter\n"
                               "type Mainx\nkey Backspace\nkey Enter\n"
                               "key Enter\nkey Enter\nkey Enter\nkey Esc\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("printed.txt"), std::string(60, '=') + std::string(20, '+') +
                                           "\r\n2\r\n3\r\n4\r\n5\r\n"
                                           "\r\n          Send to:\r\n          Ada\r\n          Main\r\n"
                                           "6\r\n7\r\n");
}

TEST(OrderForm, ALeftClickAnswersYesAndARightClickNo) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    // Enter and Esc are no answer to the printer question.
    RunResult yes = RunOrderForm(dir, "key Enter\nkey Esc\nclick left\nwait 100\nsnap name.png\n" +
                                          std::string(kAnswers));
    ASSERT_EQ(yes.exitCode, 0) << yes.err;
    ExpectLine(Screen(dir, "name.png"), 19, 11, "           Please type your name:          ");
    EXPECT_NE(dir.Read("printed.txt").find("Ada Byron"), std::string::npos);

    TempDir other;
    other.Write("order.frm", kThreeLines);
    RunResult no = RunOrderForm(other, "click right\n");
    ASSERT_EQ(no.exitCode, 0) << no.err;
    EXPECT_EQ(other.Read("printed.txt"), "");
}

// Without a printer destination and with no default print queue the
// printer is not ready: the message is centred, and moving the mouse ends
// its wait (the script ends there: a wait that went on would end the run
// with status 3).
TEST(OrderForm, APrinterThatIsNotReadyIsSaidAndAMouseMoveEndsTheMessage) {
    const PrintSystemStandIn print(kNoDefaultQueue, "");
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir, "key y\nsnap problem.png\nmouse 60 12\n", {}, {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const SeenScreen s = Screen(dir, "problem.png");
    // 20 and 15 characters, centred: the second line padded to two blanks
    // before and three after.
    ExpectBox(s, 28, 10, 20, 2);
    ExpectLine(s, 30, 11, "Problem with printer");
    ExpectLine(s, 30, 12, "  Press any key..   ");
    EXPECT_EQ(SeenAt(s, 30, 12).bg, 2);
}

// The mouse is a joystick that counts the viewer's movement: a move of one
// cell, wherever the pointer is, leaves the message standing; two end it.
TEST(OrderForm, TheMouseCountsByHowFarItMoves) {
    const PrintSystemStandIn print(kNoDefaultQueue, "");
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir, "mouse 70 20\nkey y\nwait 100\nmouse 71 20\nwait 100\nsnap still.png\nmouse 73 20\n",
                               {}, {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectLine(Screen(dir, "still.png"), 30, 11, "Problem with printer");
}

// With no destination given the form goes to the system's default
// printer: one job, its code page 437 letters in UTF-8.
TEST(OrderForm, WithNoDestinationTheSystemsPrinterGetsTheFormAsOneJob) {
    const PrintSystemStandIn print;
    TempDir dir;
    dir.Write("order.frm", "Caf\x82 \xC9\xCD\xBB\r\n" + kThreeLines);
    RunResult r = RunOrderForm(dir, std::string("key y\n") + kAnswers, {}, {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(print.Jobs(), 1) << r.err;
    EXPECT_EQ(print.Job(1),
              "Café ╔═╗\r\nACME ORDER FORM\r\nOne widget, blue\r\nTotal: 10.00\r\n\r\n"
              "\r\n"
              "          Send to:\r\n"
              "          Ada Byron\r\n"
              "          12 Loom Street\r\n"
              "          Marylebone\r\n"
              "          Phone: 020 555 0199\r\n");
    EXPECT_EQ(r.err, "");
}

// A destination that cannot take output now is a printer that is not
// ready, said before any question: a FIFO that nobody reads (at once,
// nothing held up), a file in a folder that is not there.
TEST(OrderForm, ADestinationThatCannotBeOpenedIsAPrinterThatIsNotReady) {
    for (const char* destination : {"printer.fifo", "gone/printer.txt"}) {
        SCOPED_TRACE(destination);
        TempDir dir;
        dir.Write("order.frm", kThreeLines);
        ASSERT_EQ(mkfifo(dir.File("printer.fifo").c_str(), 0600), 0);
        RunResult r = RunOrderForm(dir, "key y\nsnap problem.png\nkey x\n", {}, {"--printer", dir.File(destination)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_FALSE(r.timedOut);
        ExpectLine(Screen(dir, "problem.png"), 30, 11, "Problem with printer");
        EXPECT_EQ(r.err, "");
        EXPECT_FALSE(std::filesystem::exists(dir.File("order1.prn"))) << "nothing was asked, nothing kept";
    }
}

// A screen starts "ORDERFORM.EXE" and the player finds the order form
// beside itself. It runs on the player's screen and takes the player's
// keys (here the headless player's script): the viewer sees its questions
// where the presentation was, answers them, and the form is printed where
// the player prints, a destination given on its command line included.
// With `h` the screen is given back in the player's mode.
TEST(OrderForm, ThePlayerStartsItOnItsOwnScreen) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    dir.Write("a.scr", "h ORDERFORM.EXE red\r\n" + FillScreen(2));
    RunResult r = RunPlayer(dir, "snap question.png\nkey y\n" + std::string(kAnswers) + "snap done.png\nkey x\n",
                            {"a.scr"}, {"--printer", dir.File("printed.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The whole question as alone, on the red the presentation chose.
    Colours red;
    red.screen = 4;
    const SeenScreen question = Screen(dir, "question.png");
    ExpectBox(question, 23, 10, 31, 2, red);
    ExpectLine(question, 25, 11, "Is printer ready and on line?");
    EXPECT_EQ(dir.Read("printed.txt"),
              "ACME ORDER FORM\r\nOne widget, blue\r\nTotal: 10.00\r\n\r\n\r\n"
              "\r\n"
              "          Send to:\r\n"
              "          Ada Byron\r\n"
              "          12 Loom Street\r\n"
              "          Marylebone\r\n"
              "          Phone: 020 555 0199\r\n");
    EXPECT_EQ(IndexAt(Snapshot(dir, "done.png"), 320, 100), 2);
}

TEST(OrderForm, APrinterThatFailsKeepsTheFormBesideIt) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir, std::string("key y\n") + kAnswers + "snap problem.png\nkey Enter\n", {},
                               {"--printer", "/dev/full"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const SeenScreen s = Screen(dir, "problem.png");
    ExpectLine(s, 25, 11, "     Problem with printer     ");
    ExpectLine(s, 25, 12, "The form is kept in order1.prn");
    EXPECT_EQ(dir.Read("order1.prn").rfind(kThreeLines + "\r\n\r\n\r\n          Send to:\r\n          Ada Byron\r\n", 0),
              0u);
    EXPECT_EQ(r.err, "orderform: the printer did not take the order form; it is kept in order1.prn\n");
}

TEST(OrderForm, WithoutAFormNothingIsAsked) {
    TempDir dir;
    RunResult r = RunOrderForm(dir, "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.Read("printed.txt"), "");
    // A folder of that name is no form either.
    ASSERT_EQ(mkdir(dir.File("order.frm").c_str(), 0755), 0);
    r = RunOrderForm(dir, "");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(OrderForm, AFormNamedInCapitalsIsFound) {
    TempDir dir;
    dir.Write("ORDER.FRM", kThreeLines);
    RunResult r = RunOrderForm(dir, std::string("key y\n") + kAnswers);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dir.Read("printed.txt").rfind("ACME ORDER FORM\r\n", 0), 0u);
}

}  // namespace

namespace {

// Ctrl-Break ends the program with status 255 at once: nothing printed,
// nothing kept, nothing said.
TEST(OrderForm, CtrlBreakEndsItWithStatus255) {
    TempDir dir;
    dir.Write("order.frm", kThreeLines);
    RunResult r = RunOrderForm(dir, "key y\ntype Ada\nkey CtrlBreak\ntype more\n");
    EXPECT_EQ(r.exitCode, 255) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(dir.Read("printed.txt"), "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("order1.prn")));
}

}  // namespace
