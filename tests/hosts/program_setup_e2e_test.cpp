// The host options and the headless runner as the built player uses them.
#include <gtest/gtest.h>
#include <unistd.h>

#include "machine/version.h"
#include "support/png_read.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Runs the built kalder in a temporary folder; scripts, presentations and snapshots are named
// relative to it.
class Player : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing program gives
        // this one message.
        ASSERT_EQ(access(BinPath("kalder").c_str(), X_OK), 0) << "build the kalder target first";
    }
    RunResult Run(const std::vector<std::string>& args) {
        RunOptions options;
        options.workDir = dir_.path();
        // Without these variables a run cannot lean on the desktop of whoever starts the tests,
        // nor on their KALDER_PRINTER setting.
        options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "KALDER_PRINTER"};
        options.timeoutMs = 30000;
        return RunProgram(BinPath("kalder"), args, options);
    }
    TempDir dir_;
};

TEST_F(Player, AnswersHelpVersionAndWrongOptions) {
    RunResult help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind from position 0 returns 0 only if the text starts with this.
    EXPECT_EQ(help.out.rfind("Usage: kalder [OPTIONS] ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--tone-log FILE"), std::string::npos);

    RunResult version = Run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("kalder ") + kKalderVersion + "\n");

    RunResult wrong = Run({"--adapter", "mda", "x.scr"});
    EXPECT_EQ(wrong.exitCode, 64);
    EXPECT_EQ(wrong.err, "kalder: unknown adapter 'mda' for --adapter (svga, vga, ega, cga or hercules)\n");
    EXPECT_EQ(wrong.out, "");
}

TEST_F(Player, ScriptDrivesTheScreenAndSnapshotsShowIt) {
    dir_.Write("box.scr", "O4\r\nRF10 10 100 50\r\n");
    // The snapshot comes before the Enter because that key lets the presentation go on to its end;
    // without it the run ends with status 3, as the next test shows.
    dir_.Write("go.txt", "snap shot.png\nkey Enter\n");
    RunResult r = Run({"--headless", "--script", "go.txt", "box.scr"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("╔"), std::string::npos) << "closing banner";
    PngImage png;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(dir_.File("shot.png"), png, error)) << error;
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 350);
    // Halfway between 10 and 100 across and between 10 and 50 down the screen is red; at x = 120,
    // beyond the 100, it is still black.
    EXPECT_EQ(ColorAt(png, 55, 30), (Rgb888{170, 0, 0}));
    EXPECT_EQ(ColorAt(png, 120, 30), (Rgb888{0, 0, 0}));
}

TEST_F(Player, AForgottenKeyEndsTheRunWithStatus3) {
    dir_.Write("box.scr", "O4\r\nRF10 10 100 50\r\n");
    dir_.Write("short.txt", "snap shot.png\n");
    RunResult r = Run({"--headless", "--script", "short.txt", "box.scr"});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("kalder: script used up after line 1 (snap shot.png)"), std::string::npos) << r.err;

    RunResult none = Run({"--headless", "box.scr"});
    EXPECT_EQ(none.exitCode, 3);
    EXPECT_NE(none.err.find("no input script"), std::string::npos) << none.err;
}

TEST_F(Player, MalformedScriptStopsBeforeAnythingRuns) {
    dir_.Write("bad.txt", "key Enter\nclick left right\n");
    // box.scr is not written in this test: the script error has to end the run before the
    // presentation is looked for.
    RunResult r = Run({"--headless", "--script", "bad.txt", "box.scr"});
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.err.find("bad.txt: line 2: unexpected 'right'"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "no banner: the player never started";
}

}  // namespace
