// `kalder --find PHRASE [CONFIG]` seen from outside: every hit printed in
// the order of the list, tab-separated, without a window; the exit status
// says whether anything was found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/scramble.h"
#include "scenario/player_scenario.h"

namespace {

RunResult FindList(const TempDir& dir, std::vector<std::string> args) {
    RunOptions run;
    run.workDir = dir.path();
    run.timeoutMs = 30000;
    // Nothing to open a window on: the listing needs none.
    run.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
    return RunProgram(BinPath("kalder"), args, run);
}

std::string Scrambled(const std::string& plain) {
    std::string out;
    for (char c : plain) out += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    return out;
}

// A presentation with hits of every kind: screen lines in DOS and Linux
// line ends, a plain and a scrambled Live Text file, a scrambled screen
// file, an entry passed over as a program, a GIF entry searched as text.
void WritePresentation(const TempDir& dir) {
    dir.Write("kalder.cfg", "one.scr\r\nLAMP.EXE\r\nTWO.SCR\r\nthree.scr\r\nnote.gif\r\n");
    dir.Write("one.scr", "O1\r\nRF0 0 639 349\r\nti320 100 DEFAULT\r\nThe Lamp\tRoom\r\n \x82t\x82 lamp\r\n");
    dir.Write("LAMP.EXE", "lamp\r\n");
    // Found without regard to case; LF line ends; the window's font is no file.
    dir.Write("two.scr", "O2\ntv100 50 540 250 LAMPFONT\n10 story.txt\nU\n lamp at the end");
    dir.Write("LAMPFONT", "lamp\n");
    dir.Write("STORY.TXT", "first\nthe LAMP lit\r\n\nno\na lamp, a lamp\n" + std::string(120, 'x') + "lamp\n");
    dir.Write("three.scr", "\xD1" + Scrambled("scrambled\r\ntv1 1 99 99 X\r\n3 secret.txt\r\n"));
    dir.Write("SECRET.TXT", "\xD1\xD3" + Scrambled("hidden\r\nunder the LAMP\r\n"));
    dir.Write("note.gif", "GIF89a lamp");
}

}  // namespace

TEST(FindList, PrintsEveryHitInListOrder) {
    TempDir dir;
    WritePresentation(dir);
    RunResult r = FindList(dir, {"--find", "lamp"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "1\tone.scr\t4\tThe Lamp Room\n"
              "1\tone.scr\t5\t ét\u00e9 lamp\n"
              "3\tSTORY.TXT\t2\tthe LAMP lit\n"
              "3\tSTORY.TXT\t5\ta lamp, a lamp\n"
              "3\ttwo.scr\t5\t lamp at the end\n"
              "4\tSECRET.TXT\t2\tunder the LAMP\n"
              "5\tnote.gif\t1\tGIF89a lamp\n");
}

TEST(FindList, ExitStatusAndErrors) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int status;
        std::string out;   // the first line printed, or ""
        std::string err;   // part of the message, or ""
    };
    const Case cases[] = {
        {"nothing found", {"--find", "lantern"}, 1, "", ""},
        {"the phrase after =", {"--find=UNDER THE"}, 0, "4\tSECRET.TXT\t2\tunder the LAMP", ""},
        {"another list", {"--find", "lamp", "other.CFG"}, 0, "1\tnote.gif\t1\tGIF89a lamp", ""},
        {"one screen file", {"--find", "LAMP", "two.scr"}, 0, "1\tSTORY.TXT\t2\tthe LAMP lit", ""},
        {"typed in UTF-8", {"--find", "\u00e9T\u00c9"}, 1, "", ""},
        {"an accented letter as typed", {"--find", "\u00e9t\u00e9"}, 0, "1\tone.scr\t5\t ét\u00e9 lamp", ""},
        {"no phrase", {"--find"}, 2, "", "needs a PHRASE"},
        {"an empty phrase", {"--find", ""}, 2, "", "not empty"},
        {"two lists", {"--find", "lamp", "a.cfg", "b.cfg"}, 2, "", "at most one"},
        {"no such list", {"--find", "lamp", "none.cfg"}, 2, "", "no screen list: none.cfg not found"},
        {"no such screen file", {"--find", "lamp", "none.scr"}, 2, "", "cannot read the screen file none.scr"},
        {"a character code page 437 lacks", {"--find", "\u20ac"}, 2, "", "code page 437"},
    };
    TempDir dir;
    WritePresentation(dir);
    dir.Write("other.cfg", "note.gif\r\n");
    for (const Case& c : cases) {
        RunResult r = FindList(dir, c.args);
        EXPECT_EQ(r.exitCode, c.status) << c.what << ": " << r.err;
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')), c.out) << c.what;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
        if (c.status != 2) {
            EXPECT_EQ(r.err, "") << c.what;
        }
    }
}
