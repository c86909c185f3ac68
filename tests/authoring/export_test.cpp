// kalder --export: one picture per screen the presentation reaches, drawn
// as the player draws it, the Live Text files as UTF-8 text, and an
// index.html whose image maps lead where the hotspots lead.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "authoring/text_export.h"
#include "machine/scramble.h"
#include "support/png_read.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

RunResult Export(const std::string& folder, const std::string& out, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--export", out});
    RunOptions options;
    options.workDir = folder;
    options.timeoutMs = 120000;
    return RunProgram(BinPath("kalder"), args, options);
}

std::set<std::string> FilesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// The shape a picture's pHYs chunk gives it: width over height as shown.
double ShownShape(const std::string& bytes, int width, int height) {
    const size_t at = bytes.find("pHYs");
    if (at == std::string::npos || at + 12 > bytes.size()) return 0;
    uint32_t across = 0, down = 0;
    std::memcpy(&across, bytes.data() + at + 4, 4);
    std::memcpy(&down, bytes.data() + at + 8, 4);
    return (static_cast<double>(width) / ntohl(across)) / (static_cast<double>(height) / ntohl(down));
}

std::string Fill(int color) { return "O" + std::to_string(color) + "\r\nRF0 0 639 349\r\n"; }

// Two list screens, and screens outside the list that a hotspot, a jump
// and a typed answer lead to; one file nothing leads to.
class SmallPresentation : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("kalder.cfg", "a.scr\r\nb.scr\r\n");
        dir_.Write("a.scr", Fill(1) +
                                "j10 10 100 100 out1.scr\r\n"
                                "j50 50 150 150 out2.scr\r\n"
                                "tv200 200 400 300 DEFAULT\r\n10 STORY.TXT\r\n"
                                "Yi320 300 10 CAT\r\nDEFAULT\r\nout3.scr\r\n");
        dir_.Write("b.scr", Fill(2) + "J out4.scr\r\n");
        dir_.Write("out1.scr", Fill(3) + "j0 0 639 349 b.scr\r\n");
        dir_.Write("out2.scr", Fill(4));
        dir_.Write("out3.scr", Fill(5));
        dir_.Write("out4.scr", Fill(6));
        dir_.Write("orphan.scr", Fill(7));
        const std::string story = "Caf\x82 au lait\r\nsecond line\r\n";
        std::string scrambled = "\xD1\xD3";
        for (char c : story) scrambled += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
        dir_.Write("STORY.TXT", scrambled);
        result_ = Export(dir_.path(), out_.path() + "/archive");
        archive_ = out_.path() + "/archive";
    }

    TempDir dir_, out_;
    RunResult result_;
    std::string archive_;
};

TEST_F(SmallPresentation, OnePicturePerScreenReached) {
    ASSERT_EQ(result_.exitCode, 0) << result_.err;
    // Each list screen is followed by the screens outside the list it
    // leads to, depth first; the orphan has no page.
    const std::set<std::string> expected = {"01-a.png", "02-out1.png", "03-out2.png", "04-out3.png",
                                            "05-b.png",  "06-out4.png", "STORY.TXT",  "index.html"};
    EXPECT_EQ(FilesIn(archive_), expected);
}

TEST_F(SmallPresentation, PicturesShowTheScreensIn43) {
    ASSERT_EQ(result_.exitCode, 0) << result_.err;
    const std::pair<const char*, Rgb888> pages[] = {
        {"01-a.png", {0x00, 0x00, 0xAA}},    {"02-out1.png", {0x00, 0xAA, 0xAA}}, {"03-out2.png", {0xAA, 0x00, 0x00}},
        {"04-out3.png", {0xAA, 0x00, 0xAA}}, {"05-b.png", {0x00, 0xAA, 0x00}},    {"06-out4.png", {0xAA, 0x55, 0x00}},
    };
    for (const auto& [name, color] : pages) {
        PngImage image;
        std::string error;
        ASSERT_TRUE(ReadIndexedPng(archive_ + "/" + name, image, error)) << name << ": " << error;
        EXPECT_EQ(image.width, 640) << name;
        EXPECT_EQ(image.height, 350) << name;
        EXPECT_EQ(ColorAt(image, 620, 20), color) << name;
        std::ifstream in(archive_ + "/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NEAR(ShownShape(bytes, image.width, image.height), 4.0 / 3.0, 0.01) << name;
    }
}

TEST_F(SmallPresentation, LiveTextAsUtf8) {
    ASSERT_EQ(result_.exitCode, 0) << result_.err;
    std::ifstream in(archive_ + "/STORY.TXT", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Caf\xC3\xA9 au lait\nsecond line\n");
}

TEST_F(SmallPresentation, ImageMapsLeadWhereHotspotsLead) {
    ASSERT_EQ(result_.exitCode, 0) << result_.err;
    std::ifstream in(archive_ + "/index.html", std::ios::binary);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 640 x 350 is shown 640 x 480: rows grow by 480/350. The later
    // hotspot wins where they overlap, so its area comes first.
    const std::string out2 = "<area shape=\"rect\" coords=\"50,68,150,206\" href=\"#03-out2\"";
    const std::string out1 = "<area shape=\"rect\" coords=\"10,13,100,137\" href=\"#02-out1\"";
    ASSERT_NE(html.find(out2), std::string::npos) << html;
    ASSERT_NE(html.find(out1), std::string::npos) << html;
    EXPECT_LT(html.find(out2), html.find(out1));
    // A hotspot of a screen outside the list leads back into it.
    EXPECT_NE(html.find("href=\"#05-b\" alt=\"b.scr\""), std::string::npos);
    EXPECT_NE(html.find("<a href=\"#04-out3\">out3.scr</a>"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"#06-out4\">out4.scr</a>"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"STORY.TXT\">STORY.TXT</a>"), std::string::npos);
    EXPECT_NE(html.find("<img src=\"01-a.png\" width=\"640\" height=\"480\""), std::string::npos);
}

// What the archive shows of a screen is what the player shows, up to the
// menu bar the player draws along the bottom edge.
TEST(ExportCommand, PicturesAreWhatThePlayerShows) {
    TempDir dir, out;
    dir.Write("kalder.cfg", "art.scr\r\n");
    dir.Write("art.scr",
              "O1\r\nRF0 0 639 349\r\nO14\r\nC320 150 90\r\nF320 150\r\nO12\r\nT3\r\nL20 40 600 300\r\n"
              "O15\r\nti320 30 DEFAULT\r\nSeen the same\r\nH PIC.PCX 40 200\r\nKZ40 200 80 240 500 200 580 280\r\n");
    std::ifstream picture(std::string(KALDER_FIXTURES_DIR) + "/pictures/pcx8_pillow.pcx", std::ios::binary);
    dir.Write("pic.pcx", std::string((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>()));
    ASSERT_EQ(Export(dir.path(), out.path()).exitCode, 0);

    dir.Write("script.txt", "snap " + out.path() + "/shown.png\nkey Esc\nkey y\n");
    RunOptions options;
    options.workDir = dir.path();
    const RunResult played =
        RunProgram(BinPath("kalder"), {"--headless", "--script", dir.File("script.txt")}, options);
    ASSERT_EQ(played.exitCode, 0) << played.err;

    PngImage exported, shown;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(out.path() + "/01-art.png", exported, error)) << error;
    ASSERT_TRUE(ReadIndexedPng(out.path() + "/shown.png", shown, error)) << error;
    ASSERT_EQ(exported.width, shown.width);
    ASSERT_EQ(exported.height, shown.height);
    // Not an empty picture: the filled circle stands out from the background.
    EXPECT_FALSE(ColorAt(exported, 320, 150) == ColorAt(exported, 630, 10));
    int differing = 0;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < exported.width; ++x) differing += !(ColorAt(exported, x, y) == ColorAt(shown, x, y));
    }
    EXPECT_EQ(differing, 0);
}

TEST(ExportCommand, ExamplePresentationHasAPagePerScreen) {
    TempDir out;
    const RunResult r = Export(std::string(KALDER_SOURCE_DIR) + "/examples/demo", out.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The twenty-three screens of the list, the eight its hotspots, jumps and
    // typed answers lead to (each after the screen that first leads to it),
    // and the Goto index.
    int pictures = 0;
    for (const std::string& name : FilesIn(out.path())) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".png") {
            PngImage image;
            std::string error;
            EXPECT_TRUE(ReadIndexedPng(out.path() + "/" + name, image, error)) << name << ": " << error;
            ++pictures;
        }
    }
    EXPECT_EQ(pictures, 32);
    for (const char* page : {"01-title.png", "03-contents.png", "04-drawing.png", "08-parts.png", "09-jumped.png",
                             "16-effects.png", "17-fade.png", "19-buttons.png", "20-byday.png", "21-bynight.png",
                             "22-quiz.png", "23-wrong.png", "24-answer.png", "25-right.png", "27-livetext.png",
                             "29-puzzle.png", "30-order.png", "31-auto.png", "32-goto.png"}) {
        EXPECT_TRUE(std::filesystem::exists(out.path() + "/" + page)) << page;
    }
    EXPECT_TRUE(std::filesystem::exists(out.path() + "/STORY.TXT"));
}

// A screen that would keep the export busy for ever is left out; the
// others are still drawn.
TEST(ExportCommand, ScreenPastItsTimeIsLeftOut) {
    TempDir dir, out;
    dir.Write("kalder.cfg", "slow.scr\r\nnext.scr\r\n");
    std::string slow;
    for (int i = 0; i < 100; ++i) slow += "D32000\r\n";
    dir.Write("slow.scr", slow);
    dir.Write("next.scr", Fill(2));
    const RunResult r = Export(dir.path(), out.path());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("slow.scr: the screen was still busy"), std::string::npos) << r.err;
    EXPECT_EQ(FilesIn(out.path()), (std::set<std::string>{"02-next.png", "index.html"}));
}

TEST(ExportCommand, NeedsAFolder) {
    TempDir dir;
    EXPECT_EQ(Export(dir.path(), "").exitCode, 66);
    RunOptions options;
    options.workDir = dir.path();
    EXPECT_EQ(RunProgram(BinPath("kalder"), {"--export"}, options).exitCode, 64);
}

// The conversion of Live Text files, byte by byte.
TEST(LiveTextConversion, LineEndsControlBytesAndCodePage) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"CrLf", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"LoneCrAndLf", "one\rtwo\nthree", "one\ntwo\nthree"},
        {"CtrlZEnds", "one\x1atwo", "one"},
        {"ControlBytesLeftOut", "a\x01\x07" "b\tc", "ab\tc"},
        {"CodePage437", "\x82\xE1\xB0", "\xC3\xA9\xC3\x9F\xE2\x96\x91"},
    };
    for (const Case& c : cases) {
        // Fed in stretches of every length, the text is the same.
        for (size_t stretch = 1; stretch <= c.bytes.size(); ++stretch) {
            LiveTextConversion state;
            std::string out;
            for (size_t at = 0; at < c.bytes.size(); at += stretch) {
                ConvertLiveText(std::string_view(c.bytes).substr(at, stretch), state, out);
            }
            EXPECT_EQ(out, c.text) << c.name << " in stretches of " << stretch;
        }
    }
}

}  // namespace
