// Find seen from outside: the real player headless, searching a small
// presentation. Each screen fills the screen with a colour of its own and
// plays a tone of 100 Hz times its number, so the tone log lists the
// screens in the order they were shown (at the start, at each hit, and by
// the menu bar afterwards); the resume file written on quitting tells the
// screen that was current when Find ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "machine/scramble.h"
#include "scenario/player_scenario.h"

namespace {

// Screen n: its colour (n mod 16) and tone, then `lines`. The lines here
// start with a blank, which makes them do nothing when the screen runs.
std::string ToneScreen(int n, const std::string& lines = "") {
    return FillScreen(n % 16) + "S" + std::to_string(100 * n) + " 1\r\n\r\n" + lines;
}

// A Live Text window on `file`, yellow text in a black rectangle.
std::string Window(const std::string& file, const std::string& font = "DEFAULT") {
    return "O0\r\nRF100 50 540 250\r\nO14\r\ntv100 50 540 250 " + font + "\r\n10 " + file + "\r\n";
}

class Show {
public:
    // Screen i + 1 gets lines[i]; the list names them all.
    explicit Show(const std::vector<std::string>& lines) {
        std::string list;
        for (size_t i = 0; i < lines.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            const std::string name = "s" + std::to_string(n) + ".scr";
            dir_.Write(name, ToneScreen(n, lines[i]));
            list += name + "\r\n";
        }
        dir_.Write("kalder.cfg", list);
    }

    void Write(const std::string& name, const std::string& content) const { dir_.Write(name, content); }

    RunResult Run(const std::string& script) const {
        return RunPlayer(dir_, script, {}, {"--tone-log", dir_.File("tones.txt")});
    }
    // The screens shown, in order, by their tones.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        std::istringstream in(dir_.Read("tones.txt"));
        for (int hz = 0, ms = 0; in >> hz >> ms;) shown.push_back(hz / 100);
        return shown;
    }
    std::string Resumed() const {
        std::string r = dir_.Read("resume");
        return r.substr(0, r.find('\r'));
    }
    PngImage Snap(const std::string& name) const { return Snapshot(dir_, name); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

// The entry box reads one key at a time and drops what came meanwhile:
// a key per step.
std::string Typed(const std::string& text) {
    std::string script;
    for (char c : text) script += c == ' ' ? "key Space\n" : std::string("key ") + c + "\n";
    return script;
}

// F (or S) on the menu bar, the phrase and Enter.
std::string Find(const std::string& phrase, const char* key = "f") {
    return std::string("key ") + key + "\n" + Typed(phrase) + "key Enter\n";
}

const std::string kQuit = "key q\nkey y\n";

using Screens = std::vector<int>;

// Pixels of `color` inside the Live Text window.
int InWindow(const PngImage& image, int color) {
    int count = 0;
    for (int y = 50; y <= 250; ++y) {
        for (int x = 100; x <= 540; ++x) count += IndexAt(image, x, y) == color;
    }
    return count;
}

// The status band across the top is up (white) and its text ends in the
// cell of the hint's last character: "[Enter] to continue, [Esc] to quit"
// has 34, from x = 4 on, 8 pixels each.
bool HintShown(const PngImage& p) {
    int right = -1;
    for (int y = 1; y < 12; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (IndexAt(p, x, y) == 0) right = std::max(right, x);
        }
    }
    return IndexAt(p, 630, 2) == 15 && right > 4 + 8 * 33 && right < 4 + 8 * 34;
}

}  // namespace

TEST(Find, ALowerCasePhraseFindsAnyCaseInsideLongerWords) {
    Show show({" nothing here", " the LanTerNs glow", " lantern"});
    RunResult r = show.Run(Find("lantern") + "snap hint.png\nkey Esc\nsnap after.png\n" + kQuit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Shown(), (Screens{1, 2, 2}));
    EXPECT_EQ(show.Resumed(), "2");
    const PngImage hint = show.Snap("hint.png"), after = show.Snap("after.png");
    EXPECT_EQ(IndexAt(hint, 320, 175), 2);
    EXPECT_TRUE(HintShown(hint));
    // Back in the menu bar on screen 2, the hint gone.
    EXPECT_EQ(IndexAt(after, 630, 2), 2);
    EXPECT_EQ(IndexAt(after, 0, 349), 15);
}

// Every screen has an empty line (one blank to Find) and the single
// blanks of "RF0 0 639 349"; screen 2 has a run of two, screen 3 of three.
TEST(Find, APhraseOfBlanksMatchesLinesWithThatManyBlanks) {
    struct Case {
        const char* phrase;
        const char* resumed;
        Screens shown;
    };
    const Case cases[] = {
        {" ", "1", {1, 1, 1}},
        {"  ", "2", {1, 2, 2}},
        {"   ", "3", {1, 3, 3}},
        {"    ", "3", {1, 3}},  // nothing found: the last screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(std::string(c.phrase).size()) + " blanks");
        Show show({"", " a  b", " x   y"});
        // Esc stops at a hit, or closes "Nothing found.".
        RunResult r = show.Run(Find(c.phrase) + "key Esc\n" + kQuit);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(show.Shown(), c.shown);
        EXPECT_EQ(show.Resumed(), c.resumed);
    }
}

// Programs and pictures are passed over by their names, even when the
// files hold the phrase: "Nothing found." at once, over the screen as it
// was (nothing erased, the menu bar still there).
TEST(Find, AListOfProgramsAndPicturesEndsAtOnceWithNothingFound) {
    TempDir dir;
    std::string list;
    for (const char* name : {"a.exe", "B.BAT", "c.Com", "D.PCX"}) {
        dir.Write(name, " lantern\r\n");
        list += std::string(name) + "\r\n";
    }
    dir.Write("kalder.cfg", list);
    RunResult r = RunPlayer(dir, "snap before.png\n" + Find("lantern") + "snap box.png\nkey x\n" + kQuit, {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const PngImage before = Snapshot(dir, "before.png"), box = Snapshot(dir, "box.png");
    EXPECT_EQ(IndexAt(box, 0, 349), IndexAt(before, 0, 349));
    EXPECT_EQ(IndexAt(box, 630, 2), IndexAt(before, 630, 2));
    int changed = 0;
    for (int x = 200; x < 440; ++x) changed += IndexAt(box, x, 175) != IndexAt(before, x, 175);
    EXPECT_GT(changed, 100) << "no box";
    EXPECT_EQ(dir.Read("resume"), "4\r\n");
}

TEST(Find, AScreenHoldingThePhraseOnTwoLinesIsShownOnce) {
    Show show({" x", " lantern one\r\n lantern two\r\n", " x"});
    // S starts Find as F does.
    RunResult r = show.Run(Find("lantern", "S") + "key Enter\nkey x\n" + kQuit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Shown(), (Screens{1, 2, 3}));
    EXPECT_EQ(show.Resumed(), "3");
}

// Screen 3's window opens on the hit in its file; once the viewer leaves
// it, the search goes on and finds screen 4.
TEST(Find, AHitInALiveTextFileOpensTheWindowThereAndTheSearchGoesOnAfterIt) {
    std::string text;
    for (int n = 1; n <= 40; ++n) text += n == 30 ? "a LANTERN here\r\n" : "row " + std::to_string(n) + "\r\n";
    Show show({" x", " x", Window("T3.TXT"), " lantern", " x"});
    show.Write("T3.TXT", text);
    RunResult r =
        show.Run(Find("lantern") + "snap window.png\nkey Esc\nkey Esc\nsnap hint.png\nkey Esc\n" + kQuit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Shown(), (Screens{1, 3, 4, 4}));
    EXPECT_EQ(show.Resumed(), "4");
    const PngImage window = show.Snap("window.png"), hint = show.Snap("hint.png");
    // The hit's row highlighted on screen 3. Esc ends the window's
    // search, a second Esc leaves the window.
    EXPECT_GT(InWindow(window, 7), 2000);
    EXPECT_EQ(IndexAt(window, 320, 300), 3);
    EXPECT_EQ(IndexAt(hint, 320, 175), 4);
    EXPECT_TRUE(HintShown(hint));
}

// Enter and any other key or a left click go on; Esc or a right click
// stop with the hit's screen current.
TEST(Find, EscAtTheHintOfScreenFiveEndsTheSearchThere) {
    struct Case {
        const char* goOn;
        const char* stop;
    };
    for (const Case& c : {Case{"key Enter", "key Esc"}, Case{"key x", "click right"}, Case{"click left", "key Esc"}}) {
        SCOPED_TRACE(std::string(c.goOn) + ", then " + c.stop);
        Show show({" x", " lantern", " x", " x", " lantern", " lantern", " x"});
        RunResult r = show.Run(Find("lantern") + c.goOn + "\nwait 100\n" + c.stop + "\nwait 100\n" + kQuit);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(show.Shown(), (Screens{1, 2, 5, 5}));
        EXPECT_EQ(show.Resumed(), "5");
    }
}

// After the last hit: "Nothing found." over the erased screen, without a
// strip of the last hit's screen where its hint was, then the last screen.
TEST(Find, EnterAtEveryHintEndsWithNothingFoundAndTheLastScreen) {
    Show show({" x", " lantern", " x", " lantern", " x"});
    RunResult r = show.Run(Find("lantern") + "key Enter\nkey Enter\nsnap box.png\nkey x\nsnap last.png\n" + kQuit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Shown(), (Screens{1, 2, 4, 5}));
    EXPECT_EQ(show.Resumed(), "5");
    const PngImage box = show.Snap("box.png"), last = show.Snap("last.png");
    for (auto [x, y] : {std::pair{630, 2}, {320, 5}, {20, 100}, {0, 349}, {620, 340}}) {
        EXPECT_EQ(IndexAt(box, x, y), 0) << x << "," << y;
    }
    int white = 0;
    for (int x = 200; x < 440; ++x) white += IndexAt(box, x, 175) == 15;
    EXPECT_GT(white, 100) << "no box";
    EXPECT_EQ(IndexAt(last, 320, 175), 5);
}

// Hits that only a scan of the whole file, block boundaries and the last
// byte included, finds; the window then opens on them.
TEST(Find, LiveTextHitsAcrossBlocksAndInALastLineWithoutALineFeed) {
    std::string across;
    while (across.size() < 2990) across += std::string(60, 'a') + "\r\n";
    across += "the lantern\r\nend\r\n";  // "lantern" over bytes 2996 to 3002
    std::string scrambled = "\xD1\xD3";
    for (char c : across) scrambled += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"across the first 3000 bytes", across},
        {"the same text scrambled", scrambled},
        {"the last line without a line feed", "one\r\ntwo\r\nthe lantern"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show show({" x", Window("T2.TXT"), " x"});
        show.Write("T2.TXT", c.text);
        RunResult r = show.Run(Find("lantern") + "snap window.png\nkey Esc\nkey Esc\nkey x\n" + kQuit);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(show.Shown(), (Screens{1, 2, 3}));
        EXPECT_GT(InWindow(show.Snap("window.png"), 7), 2000) << "the window shows no hit";
    }
}

// The text after the window's numbers names its font, not the file it
// shows: a file of that name holding the phrase is no hit.
TEST(Find, ScansTheFileTheWindowShowsNotTheOneNamedLikeItsFont) {
    Show show({" x", Window("PLAIN.TXT", "LAMPS"), Window("LAMP.TXT", "PLAIN"), " x"});
    show.Write("LAMPS", "a lantern\r\n");
    show.Write("PLAIN.TXT", "nothing\r\n");
    show.Write("LAMP.TXT", "a lantern\r\n");
    show.Write("PLAIN", "nothing\r\n");
    RunResult r = show.Run(Find("lantern") + "key Esc\nkey Esc\nkey x\n" + kQuit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Shown(), (Screens{1, 3, 4}));
}

TEST(Find, EscAtThePromptChangesNothing) {
    for (const char* keys : {"key Esc\n", "type lan\nkey Esc\n", "key l\nclick right\n", "key Enter\n"}) {
        SCOPED_TRACE(keys);
        Show show({" lantern", " x", " lantern"});
        RunResult r = show.Run("key n\nkey f\n" + std::string(keys) + "wait 100\n" + kQuit);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // Screen 2 drawn again by the menu bar's loop, and nothing else.
        EXPECT_EQ(show.Shown(), (Screens{1, 2, 2}));
        EXPECT_EQ(show.Resumed(), "2");
    }
}

// A screen that asks for a video mode the adapter lacks ends the search
// after its hit, as Esc would.
TEST(Find, AScreenAskingForAModeThatCannotBeSetEndsTheSearchAfterIt) {
    Show show({" x", "m7\r\n lantern", " lantern"});
    // The screen notes the mode it cannot set for two seconds, each time
    // it is shown.
    RunResult r = show.Run(Find("lantern") + "wait 2500\nsnap hint.png\nkey Enter\nwait 2500\n" + kQuit);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(show.Shown(), (Screens{1, 2, 2}));
    EXPECT_EQ(show.Resumed(), "2");
    EXPECT_TRUE(HintShown(show.Snap("hint.png")));
}
