// The menu bar in modes of different widths and colour depths: its pixels,
// the highlight, and every way of choosing a command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "machine/devices.h"
#include "machine/machine.h"
#include "machine/modes.h"
#include "services/events.h"
#include "services/state.h"
#include "services/video_mode.h"
#include "shell/menu_bar.h"
#include "shell/shell_state.h"
#include "support/test_host.h"

namespace {

// Input one piece every 10 polls, and snapshots between them.
class Viewer : public TestHost {
public:
    using Action = std::function<void(Machine&)>;
    void Then(Action action) {
        next_ += 10;
        actions_[next_] = std::move(action);
    }
    void Poll(Machine& m) override {
        TestHost::Poll(m);
        auto it = actions_.find(++polls_);
        if (it != actions_.end()) it->second(m);
    }

private:
    std::map<int, Action> actions_;
    int polls_ = 0;
    int next_ = 0;
};

struct ModeCase {
    const char* name;
    AdapterKind adapter;
    int mode;
    int width, height;
    int barTop, textY;
    bool narrow;
};

const ModeCase kModes[] = {
    {"ega_640x350x16", AdapterKind::Svga, 16, 640, 350, 334, 342, false},
    {"vga_320x200x256", AdapterKind::Svga, 19, 320, 200, 187, 193, true},
    {"cga_640x200x2", AdapterKind::Cga, 6, 640, 200, 187, 193, false},
};

class MenuBarTest : public testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override {
        MachineOptions options;
        options.adapter = GetParam().adapter;
        ShellReset(options);
        ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(GetParam().mode)));
        const uint8_t mask = ColorMask(ModeFacts(GetParam().mode));
        bar_ = Display().BarColor & mask;
        ink_ = Display().BarTextColor & mask;
        // A screen of neither bar colour where the two-colour modes allow it.
        ground_ = mask > 1 ? 3 : bar_;
        std::fill(Page().begin(), Page().end(), static_cast<uint8_t>(ground_));
        item_ = GetParam().width / 8;
    }
    void TearDown() override { AttachTestHost(); }

    static std::vector<uint8_t>& Page() { return Pc().adapter.pages.at(0); }
    int At(const std::vector<uint8_t>& page, int x, int y) const {
        return page.at(static_cast<size_t>(y * GetParam().width + x));
    }
    void Key(uint8_t ch, uint8_t scan = 0) {
        viewer_.Then([=](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{ch, scan}); });
    }
    void Extended(uint8_t scan) { Key(0, scan); }
    void Click(uint8_t button) {
        viewer_.Then([=](Machine& m) { m.mouse.buttons = button; });
        viewer_.Then([](Machine& m) { m.mouse.buttons = 0; });
    }
    void MouseTo(int x, int y) {
        viewer_.Then([=](Machine& m) {
            m.mouse.x = x;
            m.mouse.y = y;
        });
    }
    void Snap(std::vector<uint8_t>& into) {
        viewer_.Then([&into](Machine&) { into = Page(); });
    }
    void Choose() {
        MachineAttachHost(&viewer_);
        MenuBar();
    }
    // The item drawn highlighted: its interior's top-left pixel in the bar colour.
    int Highlighted(const std::vector<uint8_t>& page) const {
        int found = 0;
        for (int i = 1; i <= 8; ++i) {
            if (At(page, (i - 1) * item_ + 2, GetParam().barTop + 2) == bar_) found = found ? -1 : i;
        }
        return found;
    }

    Viewer viewer_;
    int bar_ = 0, ink_ = 0, ground_ = 0, item_ = 0;
};

TEST_P(MenuBarTest, DrawsFrameSeparatorsLabelsAndTheHighlight) {
    const ModeCase& c = GetParam();
    Key(13);
    Choose();
    const std::vector<uint8_t>& p = Page();
    const int maxX = c.width - 1, maxY = c.height - 1;
    for (int x = 0; x <= maxX; ++x) {
        ASSERT_EQ(At(p, x, c.barTop), bar_) << "top edge at x " << x;
        ASSERT_EQ(At(p, x, maxY), bar_) << "bottom edge at x " << x;
    }
    for (int y = c.barTop; y <= maxY; ++y) {
        EXPECT_EQ(At(p, 0, y), bar_);
        EXPECT_EQ(At(p, maxX, y), bar_);
        for (int i = 1; i < 8; ++i) EXPECT_EQ(At(p, i * item_, y), bar_) << "separator " << i;
    }
    if (ground_ != bar_) {
        EXPECT_EQ(At(p, 5, c.barTop - 1), ground_) << "the bar reaches above its top";
    }
    EXPECT_EQ(Highlighted(p), 3);
    // Next, highlighted: its face from 2 right of its left separator to 2
    // left of the next one; plain items are filled in the text colour.
    EXPECT_EQ(At(p, 2 * item_ + 1, c.barTop + 2), ink_);
    EXPECT_EQ(At(p, 2 * item_ + 2, maxY - 2), bar_);
    EXPECT_EQ(At(p, 3 * item_ - 2, maxY - 2), bar_);
    EXPECT_EQ(At(p, 3 * item_ - 1, maxY - 2), ink_);
    EXPECT_EQ(At(p, 2 * item_ + 2, maxY - 1), ink_);
    // Each label: ink of the other colour, centred on its item.
    for (int i = 1; i <= 8; ++i) {
        int want = i == 3 ? ink_ : bar_;
        int minX = 1 << 20, maxInkX = -1, minY = 1 << 20, maxInkY = -1;
        for (int y = c.barTop + 2; y <= maxY - 2; ++y) {
            for (int x = (i - 1) * item_ + 3; x <= i * item_ - 3; ++x) {
                if (At(p, x, y) != want) continue;
                minX = std::min(minX, x);
                maxInkX = std::max(maxInkX, x);
                minY = std::min(minY, y);
                maxInkY = std::max(maxInkY, y);
            }
        }
        ASSERT_GE(maxInkX, 0) << "no label on item " << i;
        int centre = (i - 1) * item_ + item_ / 2;
        EXPECT_NEAR((minX + maxInkX) / 2.0, centre, 4.0) << "label " << i;
        EXPECT_NEAR((minY + maxInkY) / 2.0, c.textY, 3.0) << "label " << i;
        if (i == 4) {
            // "Res" is 3 characters wide, "Resume" 6.
            int width = maxInkX - minX + 1;
            if (c.narrow) EXPECT_LE(width, 24) << "Resume on a narrow screen";
            else EXPECT_GT(width, 40) << "Res on a wide screen";
        }
    }
}

TEST_P(MenuBarTest, ArrowsStopAtHelpAndQuit) {
    std::vector<uint8_t> quit, help;
    for (int i = 0; i < 7; ++i) Extended(77);
    Snap(quit);
    for (int i = 0; i < 9; ++i) Extended(75);
    Snap(help);
    Key(13);
    Choose();
    EXPECT_EQ(Highlighted(quit), 8);
    // Quit's face ends 3 short of the item's right end, the frame's column,
    // leaving one dark column as between the other items.
    const int maxX = GetParam().width - 1, y = GetParam().barTop + 3;
    EXPECT_EQ(At(quit, maxX - 2, y), bar_);
    EXPECT_EQ(At(quit, maxX - 1, y), ink_);
    EXPECT_EQ(At(quit, maxX, y), bar_);
    EXPECT_EQ(Highlighted(help), 1);
    EXPECT_EQ(Shell().MenuChoice, 1);
    EXPECT_TRUE(Events().AcceptFlag);
}

TEST_P(MenuBarTest, RightSevenTimesFromHelpReachesQuitAndStays) {
    Shell().MenuChoice = 1;
    for (int i = 0; i < 7; ++i) Extended(77);
    std::vector<uint8_t> seven;
    Snap(seven);
    Extended(77);
    Key(13);
    Choose();
    EXPECT_EQ(Highlighted(seven), 8);
    EXPECT_EQ(Shell().MenuChoice, 8);
}

struct LetterCase {
    uint8_t key;
    bool extended;
    int16_t choice;
};

TEST_P(MenuBarTest, LettersAndF1Choose) {
    const LetterCase cases[] = {
        {'h', false, 1}, {'B', false, 2}, {'n', false, 3}, {'N', false, 3}, {'r', false, 4}, {'a', false, 5},
        {'g', false, 6}, {'f', false, 7}, {'s', false, 7}, {'q', false, 8}, {59, true, 1},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        viewer_ = Viewer{};
        Shell().MenuChoice = 5;
        if (c.extended) Extended(c.key); else Key(c.key);
        Choose();
        EXPECT_EQ(Shell().MenuChoice, c.choice);
        EXPECT_TRUE(Events().AcceptFlag);
        EXPECT_EQ(Highlighted(Page()), c.choice);
    }
}

// Up is scan code 72, the code of "H"; a typed ";" and other keys choose
// nothing; Enter takes the highlighted item.
TEST_P(MenuBarTest, UpAndOtherKeysDoNotChooseEnterTakesTheHighlight) {
    Extended(72);
    Key(';');
    Key('x');
    Extended(80);  // Down
    Key(13);
    Choose();
    EXPECT_EQ(Shell().MenuChoice, 3);
    EXPECT_TRUE(Events().AcceptFlag);
}

TEST_P(MenuBarTest, EscAndTheRightButtonCancel) {
    Key(27);
    Choose();
    EXPECT_TRUE(Events().CancelFlag);
    EXPECT_FALSE(Events().AcceptFlag);
    SetUp();
    viewer_ = Viewer{};
    Click(kRightButton);
    Choose();
    EXPECT_TRUE(Events().CancelFlag);
}

// At the top of the screen, far from the bar, the pointer's column still
// moves the highlight, and a left click chooses that column's command.
TEST_P(MenuBarTest, ThePointersColumnChoosesAtAnyHeight) {
    const int sixth = 5 * item_ + 3;
    std::vector<uint8_t> moved;
    MouseTo(sixth, 0);
    Snap(moved);
    MouseTo(item_ + 5, 0);
    Click(kLeftButton);
    Choose();
    EXPECT_EQ(Highlighted(moved), 6);
    EXPECT_EQ(Shell().MenuChoice, 2);
    EXPECT_TRUE(Events().AcceptFlag);
    EXPECT_EQ(Highlighted(Page()), 2);
}

INSTANTIATE_TEST_SUITE_P(Modes, MenuBarTest, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
