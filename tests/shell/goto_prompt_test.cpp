// The Goto prompt's wording on narrow and wide screens: the ink of the
// status band ends after "Type number: 7" on a 320-pixel screen and after
// "Type a number, then press [Enter]: 7" on a 640-pixel one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "machine/keyboard.h"
#include "machine/machine.h"
#include "services/state.h"
#include "services/video_mode.h"
#include "shell/commands.h"
#include "shell/shell_state.h"
#include "support/test_host.h"

namespace {

// Types 7, keeps the screen as it stands with the prompt, then Enter.
class Typist : public TestHost {
public:
    void Poll(Machine& m) override {
        TestHost::Poll(m);
        ++polls_;
        if (polls_ == 10) KeyboardPush(m.keyboard, KeyStroke{'7', 8});
        if (polls_ == 20) seen = m.adapter.pages.at(0);
        if (polls_ == 30) KeyboardPush(m.keyboard, KeyStroke{13, 28});
    }
    std::vector<uint8_t> seen;

private:
    int polls_ = 0;
};

struct PromptCase {
    const char* name;
    int mode, width;
    size_t characters;  // prompt and the digit
};

const PromptCase kPrompts[] = {
    {"narrow_320", 19, 320, 14},
    {"wide_640", 16, 640, 36},
};

class GotoPromptWording : public testing::TestWithParam<PromptCase> {};

TEST_P(GotoPromptWording, FitsTheScreenWidth) {
    const PromptCase& c = GetParam();
    ShellReset(MachineOptions{});
    ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(c.mode)));
    ShellState& s = Shell();
    s.ScreenCount = 9;
    s.CurrentScreen = 2;
    s.gotoScreenName = "no such index";
    Typist typist;
    MachineAttachHost(&typist);
    GotoCommand();
    AttachTestHost();
    EXPECT_EQ(s.CurrentScreen, 7);
    ASSERT_FALSE(typist.seen.empty());
    const int ink = Display().BarTextColor;
    int right = -1;
    for (int y = 1; y < Display().RomLineHeight; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if (typist.seen.at(static_cast<size_t>(y * c.width + x)) == ink) right = std::max(right, x);
        }
    }
    // The last character's cell: from 4 + 8 × (n − 1) to 4 + 8 × n.
    EXPECT_GT(right, 4 + 8 * static_cast<int>(c.characters - 1));
    EXPECT_LT(right, 4 + 8 * static_cast<int>(c.characters));
}

INSTANTIATE_TEST_SUITE_P(Modes, GotoPromptWording, testing::ValuesIn(kPrompts),
                         [](const testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

}  // namespace
