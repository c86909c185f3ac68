// The puzzle started on its own, on a PCX or GIF file: it sets a mode the
// picture fits, shows it with its colours and plays on it.
#include <gtest/gtest.h>

#include "scenario/picture_files.h"
#include "scenario/player_scenario.h"

namespace {

// The 16-colour test picture's squares over a whole `width` x `height`.
TestPicture LargePicture(int width, int height) {
    // Only the size and pixels are replaced; the rest of the test picture, its palette included,
    // is kept.
    TestPicture p = SixteenColourPicture();
    p.width = width;
    p.height = height;
    p.pixels.clear();
    for (int y = 0; y < height; ++y) {
        // The squares are 5 pixels wide and high; the colour rises by 1 per square to the right
        // and by 3 per square down, modulo 16. At (12, 7) that is 2 + 3 = 5.
        for (int x = 0; x < width; ++x) p.pixels.push_back(static_cast<uint8_t>((x / 5 + (y / 5) * 3) % 16));
    }
    return p;
}

// The picture's name goes after the fixed options and can be relative, because the program runs
// inside `dir`. The fixed seed makes the scramble the same on each run.
RunResult RunPuzzleAlone(const TempDir& dir, const std::string& script, std::vector<std::string> args) {
    dir.Write("script.txt", script);
    std::vector<std::string> argv = {"--headless", "--script", dir.File("script.txt"), "--seed", "3"};
    argv.insert(argv.end(), args.begin(), args.end());
    RunOptions run;
    run.workDir = dir.path();
    run.timeoutMs = 30000;
    return RunProgram(BinPath("puzzle"), argv, run);
}

}  // namespace

TEST(PuzzleAlone, PlaysOnAPictureFileInAModeThatFitsIt) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {{"big.pcx", 640, 480}, {"ega.gif", 640, 350}};
    for (const Case& c : cases) {
        TempDir dir;
        const TestPicture picture = LargePicture(c.width, c.height);
        const std::string name = c.file;
        dir.Write(name, name.find(".gif") != std::string::npos ? SixteenColourGif(picture) : FourPlanePcx(picture, 0, 0));
        // The first snapshot comes before Space, while the instructions are still up; Space starts
        // the play, and Esc then y quits.
        RunResult r = RunPuzzleAlone(dir, "snap panel.png\nkey Space\nsnap board.png\nkey Esc\nkey y\n", {name});
        ASSERT_EQ(r.exitCode, 0) << name << ": " << r.err;
        PngImage panel = Snapshot(dir, "panel.png");
        EXPECT_EQ(panel.width, c.width) << name;
        EXPECT_EQ(panel.height, c.height) << name;
        EXPECT_EQ(IndexAt(panel, 1, 1), 15) << name << ": no instructions";
        int wrong = 0;
        // Row 150 is below the instructions, so only picture pixels are compared. Steps of 7 and 3
        // share no factor with the 5-pixel squares, so the samples fall at varying places within
        // them.
        for (int y = 150; y < c.height; y += 7) {
            for (int x = 0; x < c.width; x += 3) wrong += IndexAt(panel, x, y) != picture.At(x, y);
        }
        EXPECT_EQ(wrong, 0) << name << ": the picture is not on the screen";
        // The picture's own colours, not the mode's.
        for (int x = 0; x < 80; x += 5) {
            // Row 200 starts at colour 40 * 3 % 16 = 8, and sixteen squares to the right run
            // through all 16 palette entries.
            EXPECT_EQ(ColorAt(panel, x, 200), picture.palette[picture.At(x, 200)]) << name << ", x " << x;
        }
        EXPECT_NE(Snapshot(dir, "board.png").indices, panel.indices) << name << ": nothing was scrambled";
    }
}

TEST(PuzzleAlone, APictureThatCannotBeShownIsSaid) {
    TempDir dir;
    // The extension is right and the contents are not, so this reaches a different message from
    // the one for a file that does not exist.
    dir.Write("text.pcx", "not a picture at all");
    RunResult missing = RunPuzzleAlone(dir, "", {"missing.pcx"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("puzzle: cannot open the picture missing.pcx"), std::string::npos) << missing.err;
    RunResult text = RunPuzzleAlone(dir, "", {"text.pcx"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_NE(text.err.find("puzzle: text.pcx is no PCX or GIF picture"), std::string::npos) << text.err;
}
