// Resume, Auto and Goto seen from outside: the real player headless. Each
// screen plays a tone of its own (100 Hz times its number), so the tone log
// lists the screens in the order they were shown; the resume file written
// on quitting tells the screen that was current.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "scenario/player_scenario.h"

namespace {

std::string Keys(const std::string& key, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) script += "key " + key + "\n";
    return script;
}

// Screen `n` fills the screen with colour n (mod 16) and plays 100 × n Hz.
std::string ToneScreen(int n) {
    return FillScreen(n % 16) + "S" + std::to_string(100 * n) + " 1\r\n\r\n";
}

class Presentation {
public:
    explicit Presentation(int screens) {
        std::string list;
        for (int i = 1; i <= screens; ++i) {
            std::string name = "p" + std::to_string(i) + ".scr";
            dir_.Write(name, ToneScreen(i));
            list += name + "\r\n";
        }
        dir_.Write("kalder.cfg", list);
    }

    RunResult Run(const std::string& script, std::vector<std::string> args = {}) {
        return RunPlayer(dir_, script, std::move(args), {"--tone-log", dir_.File("tones.txt")});
    }
    // The screens shown, in order, by their tones.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        std::istringstream in(dir_.Read("tones.txt"));
        for (int hz = 0, ms = 0; in >> hz >> ms;) shown.push_back(hz / 100);
        return shown;
    }
    // The current screen when the player quit.
    std::string Resumed() const { return dir_.Read("resume"); }
    PngImage Snap(const std::string& name) const { return Snapshot(dir_, name); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};


// The delay typed into the input box, which reads one key at a time and
// drops what came meanwhile: `type` gives a character a step.
std::string Typed(const std::string& text) { return text.empty() ? "" : "type " + text + "\n"; }

// The highlighted item of the menu bar on the 640 x 350 screen, or 0.
int Highlighted(const PngImage& p) {
    const int white = IndexAt(p, 0, 349);
    int found = 0;
    for (int i = 1; i <= 8; ++i) {
        if (IndexAt(p, (i - 1) * 80 + 2, 336) == white) found = found ? -1 : i;
    }
    return found;
}

// Each screen stays up for 51 polls and 50 waits of 18 ms: about 0.95 s of
// virtual time for one second typed. The snapshots fall half-way through
// the first four screens, and x comes while the fourth is up.
TEST(Auto, FromTheLastScreenShowsOneTwoThreeFourAndStopsOnFourWithAutoLit) {
    Presentation show(10);
    RunResult r = show.Run(Keys("n", 9) +
                           "key a\nsnap question.png\ntype 1\nkey Enter\n"
                           "wait 400\nsnap a1.png\nwait 900\nsnap a2.png\nwait 900\nsnap a3.png\n"
                           "wait 900\nsnap a4.png\nkey x\nsnap stopped.png\n"
                           "key q\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<int> shown = show.Shown();
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(std::vector<int>(shown.begin() + 10, shown.end()), (std::vector<int>{1, 2, 3, 4}));
    for (int i = 1; i <= 4; ++i) {
        PngImage p = show.Snap("a" + std::to_string(i) + ".png");
        EXPECT_EQ(IndexAt(p, 320, 175), i) << "screen " << i;
        EXPECT_EQ(IndexAt(p, 0, 349), i) << "a menu bar during the demonstration";
    }
    // The question box stands over screen 10.
    PngImage question = show.Snap("question.png");
    EXPECT_NE(IndexAt(question, 320, 175), 10);
    PngImage stopped = show.Snap("stopped.png");
    EXPECT_EQ(IndexAt(stopped, 320, 175), 4) << "the last screen is not left on display";
    EXPECT_EQ(Highlighted(stopped), 5);
    EXPECT_EQ(show.Resumed(), "4\r\n");
}

// Enter, Esc, a click and any other key each stop the demonstration; the
// stopping input is not taken as a choice in the menu bar that follows.
TEST(Auto, EnterEscAClickOrAKeyStopIt) {
    for (const char* stop : {"key Enter", "key Esc", "click left", "click right", "key 7"}) {
        SCOPED_TRACE(stop);
        Presentation show(3);
        RunResult r = show.Run(std::string("key a\ntype 1\nkey Enter\nwait 300\n") + stop +
                               "\nwait 200\nsnap stopped.png\nkey q\nkey y\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        PngImage p = show.Snap("stopped.png");
        EXPECT_EQ(IndexAt(p, 320, 175), 2);
        EXPECT_EQ(Highlighted(p), 5);
        EXPECT_EQ(show.Resumed(), "2\r\n");
    }
}

// Delay 0 and below: no pause at all, so within a second the screens go
// round many times. A delay that is no number is 15 seconds, so a second
// shows just the next screen; so does a delay too large for a 32-bit count
// of steps, which must not wrap round to a negative count and race.
TEST(Auto, TheTypedDelayDecidesThePause) {
    struct Case {
        const char* typed;
        bool races;
    };
    for (const Case& c : {Case{"0", true}, Case{"-5", true}, Case{"", false}, Case{"soon", false},
                          Case{"99999999", false}, Case{"42949673", false}}) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        Presentation show(3);
        // A key that comes while the next screen starts is thrown away with
        // the input that screen finds waiting; racing, that is a fair part
        // of the time, so x is pressed until it is seen (spare ones fall on
        // the menu bar, where x means nothing).
        RunResult r = show.Run("key a\n" + Typed(c.typed) + "key Enter\nwait 1000\n" + Keys("x", 4) +
                               "key q\nkey y\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::vector<int> shown = show.Shown();
        ASSERT_GE(shown.size(), 2u);
        shown.erase(shown.begin());  // screen 1 at the start
        if (c.races) {
            ASSERT_GT(shown.size(), 30u);
            for (size_t i = 0; i < shown.size(); ++i) ASSERT_EQ(shown[i], static_cast<int>((i + 1) % 3 + 1)) << i;
        } else {
            EXPECT_EQ(shown, std::vector<int>{2});
        }
    }
}

struct GotoCase {
    const char* name;
    int screens;
    const char* keys;  // script lines typed at the prompt
    const char* resumed;
};

// The presentation starts on screen 3 (two Nexts), then Goto.
const GotoCase kGotoCases[] = {
    {"seven", 10, "type 7\nkey Enter\n", "7"},
    {"zero_is_the_first", 10, "type 0\nkey Enter\n", "1"},
    {"five_nines_the_last", 40, "type 99999\nkey Enter\n", "40"},
    {"the_sixth_digit_is_dropped", 40, "type 000007\nkey Enter\n", "1"},
    {"backspace_takes_the_last_digit", 40, "type 25\nkey Backspace\nkey Enter\n", "2"},
    {"backspace_on_nothing", 40, "key Backspace\ntype 21\nkey Backspace\nkey Backspace\nkey Backspace\ntype 9\nkey Enter\n", "9"},
    {"esc_changes_nothing", 10, "type 7\nkey Esc\n", "3"},
    {"upper_case_q_changes_nothing", 10, "type 7\nkey Q\n", "3"},
    {"lower_case_q_is_ignored", 10, "type 7\nkey q\nkey Enter\n", "7"},
    {"other_keys_are_ignored", 10, "type 1x-\nkey PgDn\nkey Right\ntype 2\nkey Enter\n", "10"},
    {"empty_enter_changes_nothing", 10, "key Enter\n", "3"},
};

class Goto : public testing::TestWithParam<GotoCase> {};

TEST_P(Goto, TakesTheNumberTyped) {
    const GotoCase& c = GetParam();
    Presentation show(c.screens);
    RunResult r = show.Run(Keys("n", 2) + "key g\n" + c.keys + "snap after.png\nkey q\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Resumed(), std::string(c.resumed) + "\r\n");
    // The screen chosen is drawn anew, without the prompt or the bar.
    PngImage p = show.Snap("after.png");
    const int color = std::stoi(c.resumed) % 16;
    EXPECT_EQ(IndexAt(p, 320, 175), color);
    EXPECT_EQ(IndexAt(p, 600, 5), color) << "the prompt stayed";
}

INSTANTIATE_TEST_SUITE_P(Keys, Goto, testing::ValuesIn(kGotoCases),
                         [](const testing::TestParamInfo<GotoCase>& info) { return std::string(info.param.name); });

// The prompt is a white band along the top holding the prompt and the
// digits typed so far; Esc takes it away again.
TEST(GotoPrompt, ShowsInTheStatusBandOverTheCurrentScreen) {
    Presentation show(5);
    RunResult r = show.Run("key n\nkey g\nsnap prompt.png\ntype 42\nsnap digits.png\nkey Esc\nkey q\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage prompt = show.Snap("prompt.png"), digits = show.Snap("digits.png");
    EXPECT_EQ(IndexAt(prompt, 630, 5), 15);
    EXPECT_EQ(IndexAt(prompt, 320, 175), 2) << "no Goto screen: the prompt stands over the current one";
    // "Type a number, then press [Enter]: " is 35 characters from x 4.
    auto inkRight = [](const PngImage& p) {
        int right = -1;
        for (int y = 1; y < 15; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (IndexAt(p, x, y) == 0) right = std::max(right, x);
            }
        }
        return right;
    };
    EXPECT_GT(inkRight(prompt), 4 + 33 * 8);
    EXPECT_LT(inkRight(prompt), 4 + 35 * 8);
    EXPECT_GT(inkRight(digits), 4 + 36 * 8) << "the digits are not shown";
    EXPECT_EQ(show.Resumed(), "2\r\n");
}

// The Goto screen: "goto" in the presentation's folder, or the file named
// by the second argument; it stands behind the prompt.
TEST(GotoPrompt, StandsOverTheGotoScreen) {
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named index" : "goto");
        Presentation show(5);
        show.dir().Write(named ? "index.scr" : "goto", FillScreen(9));
        std::vector<std::string> args;
        if (named) args = {"kalder.cfg", "index.scr"};
        RunResult r = show.Run("key g\nsnap prompt.png\ntype 4\nkey Enter\nsnap four.png\nkey q\nkey y\n", args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        PngImage prompt = show.Snap("prompt.png");
        EXPECT_EQ(IndexAt(prompt, 320, 175), 9);
        EXPECT_EQ(IndexAt(prompt, 630, 5), 15);
        EXPECT_EQ(IndexAt(show.Snap("four.png"), 320, 175), 4);
        EXPECT_EQ(show.Resumed(), "4\r\n");
    }
}

struct ResumeCase {
    const char* name;
    const char* file;  // nullptr: no resume file
    int current;       // the screen shown after R
};

// The presentation has 8 screens; R is pressed on screen 2.
const ResumeCase kResumeCases[] = {
    {"beyond_the_list_is_the_last", "12\r\n", 8},
    {"a_number", "5\r\n", 5},
    {"leading_blanks", "   6\r\nrest\r\n", 6},
    {"no_line_end", "7", 7},
    {"zero_is_the_first", "0\r\n", 1},
    {"negative_is_the_first", "-4\r\n", 1},
    {"not_a_number_is_the_first", "five\r\n", 1},
    {"trailing_junk_is_the_first", "5x\r\n", 1},
    {"empty_is_the_first", "", 1},
    {"twenty_digits_is_the_last", "99999999999999999999999\r\n", 8},
    {"no_file_changes_nothing", nullptr, 2},
};

class Resume : public testing::TestWithParam<ResumeCase> {};

TEST_P(Resume, GoesToTheScreenInTheResumeFile) {
    const ResumeCase& c = GetParam();
    Presentation show(8);
    if (c.file) show.dir().Write("resume", c.file);
    RunResult r = show.Run("key n\nkey r\nsnap after.png\nkey q\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<int> shown = show.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown.back(), c.current);
    EXPECT_EQ(IndexAt(show.Snap("after.png"), 320, 175), c.current);
    EXPECT_EQ(show.Resumed(), std::to_string(c.current) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Files, Resume, testing::ValuesIn(kResumeCases),
                         [](const testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

// Outside data: a folder or a FIFO named "resume" is no resume file.
TEST(ResumeFile, OnlyARegularFileCounts) {
    Presentation show(8);
    ASSERT_EQ(mkdir(show.dir().File("resume").c_str(), 0700), 0);
    RunResult r = show.Run("key n\nkey r\nsnap after.png\nkey q\nkey y\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(IndexAt(show.Snap("after.png"), 320, 175), 2);
}

}  // namespace
