/*
 * Checks where a screenshot goes, what it is called and what is written in it. ScreenshotFolders
 * lists candidate folders in order of preference from the environment and user-dirs.dirs,
 * ScreenshotStem derives the name from the presentation, and SaveScreenshot adds a free number and
 * writes the frame. ScopedEnv lets a test change the process environment and puts it back
 * afterwards, and ReadPhys reads the pixel shape from a written file with libpng. The last test
 * starts the built player to see how it ends without a display.
 */
#include "hosts/screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "hosts/png_writer.h"
#include "support/png_read.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void Set(const char* name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name);
        // The old value is copied before the change, since setenv may invalidate the pointer from
        // getenv. An unset variable is kept as nullopt, distinct from one set to nothing.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // Newest first: a name set several times, such as XDG_PICTURES_DIR below, has an entry for
        // each call, and the oldest one, with the value from before the test, must be restored
        // last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::string Here() {
    char here[4096];
    return getcwd(here, sizeof here) ? here : ".";
}

TEST(ScreenshotFolders, PicturesFolderFirstThenHomePicturesThenHere) {
    TempDir dir;
    // mkdir makes a single level, so home comes before the folders inside it.
    mkdir(dir.File("home").c_str(), 0755);
    mkdir(dir.File("home/Pictures").c_str(), 0755);
    mkdir(dir.File("home/Bilder").c_str(), 0755);
    mkdir(dir.File("home/.config").c_str(), 0755);
    mkdir(dir.File("shots").c_str(), 0755);
    const std::string home = dir.File("home");
    ScopedEnv env;
    env.Set("HOME", home);
    // With XDG_CONFIG_HOME unset the settings file is looked for in .config under HOME, where this
    // test writes it.
    env.Set("XDG_CONFIG_HOME", std::nullopt);
    env.Set("XDG_PICTURES_DIR", std::nullopt);

    // No user-dirs.dirs: ~/Pictures, then the current folder.
    EXPECT_EQ(ScreenshotFolders(), (std::vector<std::string>{home + "/Pictures", Here()}));

    // The folder named in user-dirs.dirs, $HOME expanded.
    dir.Write("home/.config/user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(ScreenshotFolders(), (std::vector<std::string>{home + "/Bilder", home + "/Pictures", Here()}));

    // The environment wins over the file.
    env.Set("XDG_PICTURES_DIR", dir.File("shots"));
    EXPECT_EQ(ScreenshotFolders().front(), dir.File("shots"));

    // Folders that do not exist, relative paths and "the home folder itself"
    // are passed over.
    env.Set("XDG_PICTURES_DIR", "relative/shots");
    dir.Write("home/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/\"\n");
    EXPECT_EQ(ScreenshotFolders(), (std::vector<std::string>{home + "/Pictures", Here()}));
    env.Set("XDG_PICTURES_DIR", dir.File("absent"));
    // Without a usable home neither user-dirs.dirs nor Pictures is found, which leaves the current
    // folder.
    env.Set("HOME", dir.File("absent-home"));
    EXPECT_EQ(ScreenshotFolders(), (std::vector<std::string>{Here()}));
}

TEST(ScreenshotStem, NamedAfterThePresentation) {
    // The folder part and the last extension go, so SHOW.CFG.BAK keeps its .CFG. A space, * and ?
    // each turn into an underscore. Where nothing is left, as with .hidden or dir/, the second
    // argument is the name.
    const struct {
        const char* presentation;
        const char* stem;
    } cases[] = {
        {"DEMO.CFG", "DEMO"},
        {"kalder.cfg", "kalder"},
        {"art/logo.scr", "logo"},
        {"SHOW.CFG.BAK", "SHOW.CFG"},
        {"noext", "noext"},
        {"odd name*?.scr", "odd_name__"},
        {"", "kalder"},
        {".hidden", "kalder"},
        {"dir/", "kalder"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenshotStem(c.presentation, "kalder"), c.stem) << c.presentation;
}

Frame SmallFrame(int w, int h, double pixelAspect) {
    Frame f;
    f.width = w;
    f.height = h;
    f.colorCount = 16;
    f.pixelAspect = pixelAspect;
    for (int i = 0; i < 16; ++i) f.colors[static_cast<size_t>(i)] = {static_cast<uint8_t>(i * 16), 0, 0};
    for (int i = 0; i < w * h; ++i) f.pixels.push_back(static_cast<uint8_t>(i % 16));
    return f;
}

// The pixels per unit across and down from a PNG's pHYs chunk; 0 without.
std::pair<png_uint_32, png_uint_32> ReadPhys(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {0, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_uint_32 across = 0, down = 0;
    // libpng reports an error by jumping back here with a value other than 0; the clean-up below
    // then runs either way.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        int unit = 0;
        if (!png_get_pHYs(png, info, &across, &down, &unit)) across = down = 0;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return {across, down};
}

// Pixels per unit across : down is the pixel's height : width on a 4:3
// monitor, in the smallest whole numbers.
TEST(IndexedPng, PhysGivesTheMonitorShape) {
    TempDir dir;
    // For 640x350 a pixel is 4 * 350 wide to 3 * 640 high, 1400 : 1920 or 35 : 48, so the density
    // is 48 across to 35 down. The writer gets the ratio as a double and has to find the small
    // whole numbers again.
    const struct {
        int w, h;
        png_uint_32 across, down;
    } cases[] = {
        {640, 350, 48, 35}, {640, 200, 12, 5}, {320, 200, 6, 5}, {640, 480, 1, 1}, {720, 348, 45, 29},
    };
    for (const auto& c : cases) {
        const std::string path = dir.File(std::to_string(c.w) + "x" + std::to_string(c.h) + ".png");
        std::string error;
        ASSERT_TRUE(WriteIndexedPng(path, SmallFrame(c.w, c.h, 4.0 * c.h / (3.0 * c.w)), error)) << error;
        EXPECT_EQ(ReadPhys(path), std::make_pair(c.across, c.down)) << c.w << "x" << c.h;
    }
}

TEST(Screenshot, APlantedSymlinkIsPassedOverNotFollowed) {
    TempDir dir;
    dir.Write("victim.txt", "precious");
    ASSERT_EQ(symlink(dir.File("victim.txt").c_str(), dir.File("DEMO-1.png").c_str()), 0);
    // A check that follows links would take this name for free, as the target does not exist, and
    // writing through it would create nowhere. Both links count as taken names, so number 3 is
    // used.
    ASSERT_EQ(symlink(dir.File("nowhere").c_str(), dir.File("DEMO-2.png").c_str()), 0);
    std::string error;
    EXPECT_EQ(SaveScreenshot(SmallFrame(8, 4, 1.0), "DEMO", dir.path(), error), dir.File("DEMO-3.png")) << error;
    EXPECT_EQ(dir.Read("victim.txt"), "precious");
    EXPECT_EQ(access(dir.File("nowhere").c_str(), F_OK), -1) << "a dangling link was followed";
    PngImage png;
    ASSERT_TRUE(ReadIndexedPng(dir.File("DEMO-3.png"), png, error)) << error;
    EXPECT_EQ(png.width, 8);
}

TEST(Screenshot, AReadOnlyFolderFailsWithItsNameAndLeavesNothing) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    TempDir dir;
    mkdir(dir.File("ro").c_str(), 0555);
    std::string error;
    EXPECT_EQ(SaveScreenshot(SmallFrame(8, 4, 1.0), "DEMO", dir.File("ro"), error), "");
    EXPECT_NE(error.find(dir.File("ro")), std::string::npos) << error;
    chmod(dir.File("ro").c_str(), 0755);
}

// The built player without a display, as a user would start it.
TEST(PlayerWithoutDisplay, SaysSoAndEndsWithStatus69) {
    TempDir dir;
    dir.Write("box.scr", "O4\r\nRF10 10 100 50\r\n");
    RunOptions options;
    options.workDir = dir.path();
    // SDL_VIDEODRIVER goes too, since it could select a driver that needs no display.
    options.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    options.timeoutMs = 20000;
    const RunResult r = RunProgram(BinPath("kalder"), {"box.scr"}, options);
    EXPECT_FALSE(r.timedOut) << "waited instead of saying no";
    EXPECT_EQ(r.exitCode, 69) << r.err;
    EXPECT_EQ(r.err,
              "kalder: no window can be opened: no display (DISPLAY and WAYLAND_DISPLAY are not set); "
              "run 'kalder --headless' to play without one\n");
    EXPECT_EQ(r.out, "");
}

}  // namespace
