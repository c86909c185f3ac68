// Pictures shown by screens and screen lists, and video modes changed by
// screens, seen in the snapshots of headless runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scenario/picture_files.h"
#include "scenario/player_scenario.h"

namespace {

// Snapshot, then leave the waiting screen.
constexpr const char* kSnapAndLeave = "snap s.png\nkey Esc\n";

// Every pixel of the picture lands at (x, y) onwards, its colour index kept.
void ExpectPictureAt(const PngImage& s, const TestPicture& p, int x, int y, const std::string& what) {
    int wrong = 0;
    for (int py = 0; py < p.height; ++py) {
        for (int px = 0; px < p.width; ++px) wrong += IndexAt(s, x + px, y + py) != p.At(px, py);
    }
    EXPECT_EQ(wrong, 0) << what << ": pixels of the picture not at (" << x << ", " << y << ")";
    EXPECT_EQ(IndexAt(s, x - 1, y), 0) << what;
    EXPECT_EQ(IndexAt(s, x, y - 1), 0) << what;
}

// The screen shows colour i as the picture's colour i.
void ExpectPicturePalette(const PngImage& s, const TestPicture& p, const std::string& what) {
    for (size_t i = 0; i < 16; ++i) {
        ASSERT_LT(i, s.palette.size()) << what;
        EXPECT_EQ(s.palette[i], p.palette[i]) << what << ": colour " << i;
    }
}

PngImage ShowScreen(const TempDir& dir, const std::string& screen) {
    dir.Write("pic.scr", screen);
    RunResult r = RunPlayer(dir, kSnapAndLeave, {"pic.scr"});
    EXPECT_EQ(r.exitCode, 0) << screen << r.err;
    return Snapshot(dir, "s.png");
}

bool SameImage(const PngImage& a, const PngImage& b) {
    return a.width == b.width && a.height == b.height && a.indices == b.indices && a.palette == b.palette;
}

}  // namespace

TEST(PictureCommand, CapitalsAndTheBlankLoadThePicturesPalette) {
    TempDir dir;
    TestPicture p = SixteenColourPicture();
    dir.Write("PIC.PCX", FourPlanePcx(p, 0, 0));
    PngImage first = ShowScreen(dir, "HYPIC.PCX 10 20\r\n");
    ExpectPictureAt(first, p, 10, 20, "HY");
    ExpectPicturePalette(first, p, "HY");
    for (const char* line : {"H PIC.PCX 10 20\r\n", "HNPIC.PCX 10 20\r\n", "HYpic.pcx 10 20\r\n"}) {
        EXPECT_TRUE(SameImage(ShowScreen(dir, line), first)) << line;
    }
}

TEST(PictureCommand, SmallLettersKeepTheScreensPalette) {
    TempDir dir;
    TestPicture p = SixteenColourPicture();
    dir.Write("PIC.PCX", FourPlanePcx(p, 0, 0));
    PngImage blank = ShowScreen(dir, "\r\n");
    for (const char* line : {"HyPIC.PCX 10 20\r\n", "HnPIC.PCX 10 20\r\n"}) {
        PngImage s = ShowScreen(dir, line);
        ExpectPictureAt(s, p, 10, 20, line);
        EXPECT_EQ(s.palette, blank.palette) << line;
    }
}

TEST(PictureCommand, OtherLettersAndMissingFilesShowNothingAndTheScreenGoesOn) {
    TempDir dir;
    dir.Write("PIC.PCX", FourPlanePcx(SixteenColourPicture(), 0, 0));
    dir.Write("BROKEN.PCX", "not a picture at all");
    PngImage blank = ShowScreen(dir, "\r\n");
    for (const char* line : {"HxPIC.PCX 10 20\r\n", "H2PIC.PCX\r\n", "HYMISSING.PCX 10 20\r\n",
                              "HYBROKEN.PCX\r\n", "H  PIC.PCX\r\n"}) {
        EXPECT_TRUE(SameImage(ShowScreen(dir, line), blank)) << line;
        PngImage after = ShowScreen(dir, std::string(line) + "O4\r\nRF0 0 9 9\r\n");
        EXPECT_EQ(IndexAt(after, 5, 5), 4) << line << ": the next command did not run";
    }
}

TEST(PictureCommand, WithoutCoordinatesThePictureIsAtTheTopLeftCorner) {
    TempDir dir;
    TestPicture p = SixteenColourPicture();
    // Stored far from the corner: the command places it, not the file.
    dir.Write("PIC.PCX", FourPlanePcx(p, 200, 100));
    dir.Write("PIC.GIF", SixteenColourGif(p));
    for (const char* line : {"H PIC.PCX\r\n", "H PIC.GIF\r\n"}) {
        PngImage s = ShowScreen(dir, line);
        int wrong = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) wrong += IndexAt(s, x, y) != p.At(x, y);
        }
        EXPECT_EQ(wrong, 0) << line;
        EXPECT_EQ(IndexAt(s, 210, 110), 0) << line;
    }
}

// ".GIF" anywhere in the name makes it a GIF file, whatever follows.
TEST(PictureCommand, ANameWithGifInItIsReadAsGif) {
    TempDir dir;
    TestPicture p = SixteenColourPicture();
    dir.Write("pic.gif.pcx", SixteenColourGif(p));
    dir.Write("gifpic.pcx", SixteenColourGif(p));   // "GIF" without the dot: PCX, and no PCX
    ExpectPictureAt(ShowScreen(dir, "H pic.gif.pcx 10 20\r\n"), p, 10, 20, "pic.gif.pcx");
    EXPECT_TRUE(SameImage(ShowScreen(dir, "H gifpic.pcx 10 20\r\n"), ShowScreen(dir, "\r\n")));
}

// A screen list entry that names a picture shows it at the top-left corner
// with its palette; no screen file is read for it.
TEST(PictureEntry, AListedPictureIsShownFullScreen) {
    TempDir dir;
    TestPicture p = SixteenColourPicture();
    dir.Write("PICTURE.PCX", FourPlanePcx(p, 100, 100));
    dir.Write("anim.GIF", SixteenColourGif(p));
    dir.Write("kalder.cfg", "picture.pcx\r\nanim.GIF\r\n");
    RunResult r = RunPlayer(dir, "snap 1.png\nkey n\nsnap 2.png\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* name : {"1.png", "2.png"}) {
        PngImage s = Snapshot(dir, name);
        ExpectPicturePalette(s, p, name);
        int wrong = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) wrong += IndexAt(s, x, y) != p.At(x, y);
        }
        EXPECT_EQ(wrong, 0) << name;
    }
    EXPECT_EQ(dir.Read("resume"), "2\r\n");
}

namespace {

struct ModeCase {
    const char* line;
    const char* adapter;
    int width, height;     // the mode in force afterwards
    bool announced;        // the translation box was shown
};

// Whether anything but colour 0 is on the screen.
bool AnythingShown(const PngImage& s) {
    for (uint8_t i : s.indices) {
        if (i != 0) return true;
    }
    return false;
}

}  // namespace

// "m" changes the mode for the rest of the run. A mode the adapter lacks is
// replaced by its substitute and announced for two seconds; the monochrome
// graphics mode refuses quietly.
TEST(VideoModeCommand, SetsTheModeOrAnnouncesTheSubstitute) {
    const ModeCase cases[] = {
        {"mode6", "svga", 640, 480, false},     // author 6: 640 x 480 in 16 colours
        {"m18", "svga", 640, 480, false},
        {"mode9", "svga", 640, 480, false},     // author 9: 640 x 480 in 256 colours
        {"mode7", "svga", 320, 200, false},
        {"mode40", "svga", 640, 350, false},    // no change
        {"m40", "svga", 640, 350, false},
        {"mo12", "svga", 640, 350, true},       // four characters: kit mode 0, which no card has
        {"mode7", "ega", 320, 200, true},       // 256 colours: 320 x 200 in 4 colours instead
        {"m18", "ega", 640, 350, true},         // 640 x 480 in 16 colours: 640 x 350 instead
        {"m16", "cga", 640, 200, true},         // 640 x 350: 640 x 200 in 2 colours instead
        {"mode0", "cga", 640, 200, false},      // 640 x 200 in 2 colours counts as success
        {"m16", "hercules", 720, 348, false},   // refused, and not announced
    };
    for (const ModeCase& c : cases) {
        TempDir dir;
        dir.Write("mode.scr", std::string(c.line) + "\r\n");
        RunResult r = RunPlayer(dir, "snap during.png\nwait 2500\nsnap after.png\nkey Esc\n",
                                {"mode.scr"}, {"--adapter", c.adapter});
        std::string what = std::string(c.line) + " on " + c.adapter;
        ASSERT_EQ(r.exitCode, 0) << what << ": " << r.err;
        PngImage during = Snapshot(dir, "during.png");
        PngImage after = Snapshot(dir, "after.png");
        EXPECT_EQ(after.width, c.width) << what;
        EXPECT_EQ(after.height, c.height) << what;
        EXPECT_EQ(AnythingShown(during), c.announced) << what;
        EXPECT_FALSE(AnythingShown(after)) << what << ": the box is still there";
    }
}

// The translation box stands in the middle of the screen like every other
// box, its lines centred in it. On the EGA card m18 gets 640 x 350 with
// 15-pixel lines: three lines, the longest 33 characters (264 pixels), give
// a white face from (179, 144) to (458, 204); its shadow is black on black.
TEST(VideoModeCommand, TheTranslationBoxIsCentredWithCentredLines) {
    TempDir dir;
    dir.Write("mode.scr", "m18\r\n");
    RunResult r = RunPlayer(dir, "snap during.png\nwait 2500\nkey Esc\n", {"mode.scr"}, {"--adapter", "ega"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage s = Snapshot(dir, "during.png");
    ASSERT_EQ(s.width, 640);
    int left = s.width, right = -1, top = s.height, bottom = -1;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (IndexAt(s, x, y) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    EXPECT_EQ(left, 179);
    EXPECT_EQ(right, 458);
    EXPECT_EQ(top, 144);
    EXPECT_EQ(bottom, 204);
    // Each line's ink, inside the frame, leaves as much room on its left as
    // on its right (to a character); the shorter lines are well indented.
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        int inkLeft = s.width, inkRight = -1;
        for (int y = top + 6 + 15 * line; y < top + 6 + 15 * line + 14; ++y) {
            for (int x = left + 5; x < right - 4; ++x) {
                if (IndexAt(s, x, y) != 0) continue;
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
            }
        }
        ASSERT_GE(inkRight, 0) << "no text";
        EXPECT_LE(std::abs((inkLeft - left) - (right - inkRight)), 8);
        if (line > 0) {
            EXPECT_GT(inkLeft - left, 24);
        }
    }
}

// The new mode lasts: the next screen of the list is drawn in it.
TEST(VideoModeCommand, LaterScreensKeepTheNewMode) {
    TempDir dir;
    dir.Write("one.scr", "mode9\r\nO200\r\nRF0 0 9 9\r\n");
    dir.Write("two.scr", "O201\r\nRF0 0 9 9\r\n");
    dir.Write("kalder.cfg", "one.scr\r\ntwo.scr\r\n");
    RunResult r = RunPlayer(dir, "snap 1.png\nkey n\nsnap 2.png\nkey Esc\nkey y\n", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PngImage second = Snapshot(dir, "2.png");
    EXPECT_EQ(second.width, 640);
    EXPECT_EQ(second.height, 480);
    EXPECT_EQ(IndexAt(Snapshot(dir, "1.png"), 5, 5), 200);
    EXPECT_EQ(IndexAt(second, 5, 5), 201);
}
