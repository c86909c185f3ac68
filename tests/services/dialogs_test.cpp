// Boxes and the status bar: their lines, geometry and pixels, the waits that
// end them, and the screen and drawing state they leave behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/text.h"
#include "machine/modes.h"
#include "services/dialogs.h"
#include "services/draw_state.h"
#include "services/events.h"
#include "services/status_bar.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

// A screen where every pixel differs from its neighbours in colour, so a
// restore that is off by a row, a column or a byte shows.
void FillPattern() {
    for (int y = 0; y <= GfxGetMaxY(); ++y) {
        for (int x = 0; x <= GfxGetMaxX(); ++x) {
            GfxSetColor((x + 3 * y) % 7 + 1);
            GfxPoint(x, y);
        }
    }
}

// Input arriving one piece at a time, each 10 polls after the one before,
// as a viewer types (boxes discard input that came before they looked).
class DialogTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(SetVideoMode(16));
    }

    void Then(ScriptedHost::Action action) {
        next_ += 10;
        host_.At(next_, std::move(action));
    }
    void Key(uint8_t ch, uint8_t scan = 0) {
        Then([=](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{ch, scan}); });
    }
    void Type(const std::string& text) {
        for (char c : text) Key(static_cast<uint8_t>(c));
    }
    void Button(uint8_t buttons) {
        Then([=](Machine& m) { m.mouse.buttons = buttons; });
        Then([](Machine& m) { m.mouse.buttons = 0; });
    }
    void Snap(std::vector<uint8_t>& into) {
        Then([&into](Machine&) { into = Page0(); });
    }
    void Attach() { MachineAttachHost(&host_); }
    int Polls() const { return host_.polls(); }

private:
    ScriptedHost host_;
    int next_ = 0;
};

TEST_F(DialogTest, LinesAreCutAt81CharactersAndATwentyFirstIsDropped) {
    for (int i = 1; i <= 21; ++i) AddDialogLine(std::string(90, static_cast<char>('@' + i)));
    EXPECT_EQ(Dialog().DialogLineCount, 20);
    EXPECT_EQ(Dialog().DialogLines[1], std::string(81, 'A'));
    EXPECT_EQ(Dialog().DialogLines[20], std::string(81, 'T'));
    ClearDialog();
    EXPECT_EQ(Dialog().DialogLineCount, 0);
    EXPECT_TRUE(Dialog().DialogLines[20].empty());
}

struct GeometryCase {
    const char* name;
    int mode;
    std::vector<std::string> lines;  // by index from 1; "" left empty
    int16_t x, y;
    int count, textWidth, left, top, right, bottom;
};

class DialogGeometry : public DialogTest, public testing::WithParamInterface<GeometryCase> {};

// The face, the frame 3 pixels inside it, the shadow 8 pixels right and
// down, and the box's bounds in modes with different line heights and
// character widths.
TEST_P(DialogGeometry, MeasuresAndDrawsTheBox) {
    const GeometryCase& c = GetParam();
    if (c.mode == 11) StartMachine(WithAdapter(AdapterKind::Hercules));
    ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(c.mode)));
    GfxSetColor(2);
    GfxFillRect(0, GfxGetMaxX(), 0, GfxGetMaxY());
    for (size_t i = 0; i < c.lines.size(); ++i) Dialog().DialogLines[i + 1] = c.lines[i];
    OpenDialog(c.x, c.y, false);
    const DialogBox& d = Dialog();
    EXPECT_EQ(d.DialogLineCount, c.count);
    EXPECT_EQ(d.DialogTextWidth, c.textWidth);
    EXPECT_EQ(d.DialogLeft, c.left);
    EXPECT_EQ(d.DialogTop, c.top);
    EXPECT_EQ(d.DialogRight, c.right);
    EXPECT_EQ(d.DialogBottom, c.bottom);
    // Pixels hold colours masked to the mode's; in a two-colour mode the
    // ground cannot differ from both face and ink, and is not looked at.
    const uint8_t mask = ColorMask(ModeFacts(c.mode));
    const int face = Display().BarColor & mask, ink = Display().BarTextColor & mask;
    const bool groundSeen = mask > 1;
    EXPECT_EQ(PixelAt(c.left, c.top), face);
    EXPECT_EQ(PixelAt(c.right, c.bottom), face);
    EXPECT_EQ(PixelAt(c.left + 3, c.top + 5), ink) << "left edge of the frame";
    EXPECT_EQ(PixelAt(c.right - 3, c.bottom - 5), ink) << "right edge of the frame";
    EXPECT_EQ(PixelAt(c.left + 5, c.bottom - 3), ink) << "bottom edge of the frame";
    EXPECT_EQ(PixelAt(c.left + 2, c.top + 5), face);
    EXPECT_EQ(PixelAt(c.left + 4, c.top + 5), face);
    EXPECT_EQ(PixelAt(c.right + 8, c.bottom + 8), 0) << "shadow corner";
    EXPECT_EQ(PixelAt(c.right + 1, c.bottom + 1), 0) << "shadow next to the face";
    if (groundSeen) {
        EXPECT_EQ(PixelAt(c.left - 1, c.top), 2) << "the face reaches left of its bounds";
        EXPECT_EQ(PixelAt(c.right + 1, c.top + 7), 2) << "shadow starts 8 rows down";
        EXPECT_EQ(PixelAt(c.right + 9, c.bottom + 8), 2) << "shadow ends 8 columns right";
    }
    CloseDialog();
}

INSTANTIATE_TEST_SUITE_P(
    Modes, DialogGeometry,
    testing::Values(
        // 640 x 350 (centre 319, 174), lines 15 apart; the empty third line
        // keeps its row, the empty lines after the fifth take none.
        GeometryCase{"ega_blank_line", 16, {"ab", "abcd", "", "abcdef", "a", "", ""}, -1, -1,
                     5, 48, 319 - 24 - 8, 174 - 37 - 8, 287 + 48 + 15, 129 + 15 * 6},
        GeometryCase{"ega_placed", 16, {"abc"}, 40, 30, 1, 24, 40, 30, 40 + 24 + 15, 30 + 30},
        // No lines: a small empty box with its frame, centred.
        GeometryCase{"ega_empty", 16, {}, -1, -1, 0, 0, 311, 166, 326, 181},
        // 320 x 200 in 256 colours (centre 159, 99), lines 10 apart.
        GeometryCase{"vga256", 19, {"Quit? (y/n)"}, -1, -1, 1, 88, 159 - 44 - 8, 99 - 5 - 8, 107 + 88 + 15,
                     86 + 20},
        // 720 x 348 (centre 359, 173) measures 9 pixels a character.
        GeometryCase{"hercules", 11, {"abcd", "ab"}, -1, -1, 2, 36, 359 - 18 - 8, 173 - 10 - 8,
                     333 + 36 + 15, 155 + 10 * 3}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST_F(DialogTest, ClosingPutsBackTheScreenAndTheDrawingState) {
    FillPattern();
    SetJustify(1, -1);
    GfxSetColor(9);
    Display().PointerX = 123;
    Display().PointerY = 45;
    const std::vector<uint8_t> before = Page0();
    AddDialogLine("A box over the pattern");
    AddDialogLine("centred");
    OpenDialog(-1, -1, true);
    EXPECT_NE(Page0(), before);
    CloseDialog();
    EXPECT_EQ(Page0(), before);
    EXPECT_EQ(Display().JustifyX, 1);
    EXPECT_EQ(Display().JustifyY, -1);
    EXPECT_EQ(GfxGetColor(), 9);
    EXPECT_EQ(Display().PointerX, 123);
    EXPECT_EQ(Display().PointerY, 45);
    EXPECT_EQ(Dialog().DialogLineCount, 0) << "closing clears the lines";
}

// A box at the screen's corner: its shadow falls off the screen, and the
// restore writes back only what is on it.
TEST_F(DialogTest, ABoxPartlyOffTheScreenRestoresWhatIsOnIt) {
    FillPattern();
    const std::vector<uint8_t> before = Page0();
    AddDialogLine("corner");
    OpenDialog(620, 330, false);
    CloseDialog();
    EXPECT_EQ(Page0(), before);
}

TEST_F(DialogTest, CentredLinesAreCentredInTheBox) {
    AddDialogLine("abcdefgh");
    AddDialogLine("ab");
    OpenDialog(100, 100, true);
    // "ab" centred in 64 pixels: from x 108 + 24 to 108 + 39.
    int leftmost = 1000;
    for (int y = 100 + 6 + 15; y < 100 + 6 + 30; ++y) {
        for (int x = 104; x < 180; ++x) {
            if (PixelAt(x, y) == Display().BarTextColor) leftmost = std::min(leftmost, x);
        }
    }
    EXPECT_GE(leftmost, 108 + 24);
    EXPECT_LT(leftmost, 108 + 28);
    CloseDialog();
}

struct WaitCase {
    const char* name;
    bool key;
    uint8_t value;  // the key, or the buttons
    bool ends;
};

// The message box ends on any key and on the left or the right button; the
// middle button does not end it.
TEST_F(DialogTest, MessageBoxEndsOnAKeyOrTheLeftOrRightButtonButNotTheMiddle) {
    const WaitCase cases[] = {
        {"key", true, 'q', true},
        {"left", false, kLeftButton, true},
        {"right", false, kRightButton, true},
        {"middle", false, kMiddleButton, false},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesReset(MachineOptions{});
        ASSERT_TRUE(SetVideoMode(16));
        FillPattern();
        const std::vector<uint8_t> before = Page0();
        ScriptedHost host;
        host.At(20, [&](Machine& m) {
            if (c.key) KeyboardPush(m.keyboard, KeyStroke{c.value, 0});
            else m.mouse.buttons = c.value;
        });
        host.At(25, [](Machine& m) { m.mouse.buttons = 0; });
        host.At(200, [](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{' ', 0}); });
        MachineAttachHost(&host);
        AddDialogLine("Press any key.");
        MessageBox(-1, -1, false);
        if (c.ends) EXPECT_LT(host.polls(), 200);
        else EXPECT_GE(host.polls(), 200);
        EXPECT_EQ(Page0(), before);
        AttachTestHost();
    }
}

struct YesNoCase {
    const char* name;
    std::vector<uint8_t> keys;  // 0: a right click, 1: a left click
    uint8_t answer;
};

TEST_F(DialogTest, YesNoAnswersAndIgnoresOtherInput) {
    const YesNoCase cases[] = {
        {"y", {'y'}, 'Y'},
        {"N", {'N'}, 'N'},
        {"Enter", {13}, 'Y'},
        {"Esc", {27}, 'N'},
        {"left", {1}, 'Y'},
        {"right", {0}, 'N'},
        {"x ignored", {'x', 'q', ' ', 'n'}, 'N'},
    };
    for (const YesNoCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesReset(MachineOptions{});
        ASSERT_TRUE(SetVideoMode(16));
        ScriptedHost host;
        int at = 20;
        for (uint8_t k : c.keys) {
            if (k > 1) {
                host.At(at, [k](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{k, 0}); });
            } else {
                host.At(at, [k](Machine& m) { m.mouse.buttons = k ? kLeftButton : kRightButton; });
                host.At(at + 5, [](Machine& m) { m.mouse.buttons = 0; });
            }
            at += 20;
        }
        MachineAttachHost(&host);
        AddDialogLine("Sure? (y/n)");
        YesNoBox(-1, -1, true);
        EXPECT_EQ(Events().KeyCode, c.answer);
        EXPECT_EQ(Events().AcceptFlag, c.answer == 'Y');
        EXPECT_EQ(Events().CancelFlag, c.answer == 'N');
        EXPECT_GE(host.polls(), at - 20) << "answered before the last input";
        AttachTestHost();
    }
}

// The rightmost ink of the status band, or -1.
int RightmostInkInBand(const std::vector<uint8_t>& page) {
    const int width = GfxGetMaxX() + 1;
    int rightmost = -1;
    for (int y = 0; y <= Display().RomLineHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            if (page.at(static_cast<size_t>(y * width + x)) == Display().BarTextColor) rightmost = std::max(rightmost, x);
        }
    }
    return rightmost;
}

// The hint names the buttons with a mouse and the keys without one; it is
// drawn while the question waits, and afterwards the screen, the alignment,
// the colour and the pointer are as before.
TEST_F(DialogTest, YesNoHintDependsOnTheMouseAndLeavesNoTrace) {
    struct HintCase {
        const char* name;
        bool mouse;
        bool allowed;
        int rightmostInk;  // of the hint's text; -1 when none is shown
    };
    const HintCase cases[] = {
        {"mouse", true, true, 4 + 18 * 8 - 1},       // "L=Accept R=Abandon"
        {"keyboard", false, true, 4 + 28 * 8 - 1},   // "[Enter]=Accept [Esc]=Abandon"
        {"not allowed", true, false, -1},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        ServicesReset(c.mouse ? MachineOptions{} : WithoutMouse());
        ASSERT_TRUE(SetVideoMode(16));
        Shared().StatusAllowed = c.allowed;
        FillPattern();
        SetJustify(0, -1);
        GfxSetColor(12);
        Display().PointerX = 77;
        Display().PointerY = 66;
        const std::vector<uint8_t> before = Page0();
        std::vector<uint8_t> during;
        ScriptedHost host;
        host.At(30, [&](Machine&) { during = Page0(); });
        host.At(40, [](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{'y', 0}); });
        MachineAttachHost(&host);
        AddDialogLine("Quit? (y/n)");
        YesNoBox(-1, -1, false);
        ASSERT_FALSE(during.empty());
        if (c.rightmostInk < 0) {
            EXPECT_EQ(during.at(2), before.at(2)) << "a band was drawn";
        } else {
            EXPECT_EQ(during.at(2), Display().BarColor) << "no band";
            // The last column of a glyph may be blank: within 2 pixels.
            EXPECT_LE(RightmostInkInBand(during), c.rightmostInk);
            EXPECT_GE(RightmostInkInBand(during), c.rightmostInk - 2);
        }
        EXPECT_EQ(Page0(), before);
        EXPECT_EQ(Display().JustifyX, 0);
        EXPECT_EQ(Display().JustifyY, -1);
        EXPECT_EQ(GfxGetColor(), 12);
        EXPECT_EQ(Display().PointerX, 77);
        EXPECT_EQ(Display().PointerY, 66);
        AttachTestHost();
    }
}

TEST_F(DialogTest, InputStopsWhenTheEntryIsAsWideAsTheLongestLine) {
    FillPattern();
    const std::vector<uint8_t> before = Page0();
    std::vector<uint8_t> during;
    Type("abcdef");
    Snap(during);
    Key(13);
    Attach();
    AddDialogLine("Name");
    InputBox(-1, -1, false);
    EXPECT_EQ(Shared().InputText, "abcd");
    EXPECT_EQ(Events().KeyCode, 13);
    EXPECT_EQ(Page0(), before);
    // The entry sits centred on the row below the line (y 182 to 197).
    int ink = 0;
    for (int y = 175; y < 195; ++y) {
        for (int x = 300; x < 340; ++x) ink += during.at(static_cast<size_t>(y * 640 + x)) == 0;
    }
    EXPECT_GT(ink, 20) << "no entry drawn";
}

TEST_F(DialogTest, BackspaceOnAnEmptyEntryDoesNothingAndEscKeepsTheText) {
    Key(8);
    Type("xyz");
    Key(8);
    Key(0, 72);  // an extended key: its scan code is typed ('H')
    Key(27);
    Attach();
    AddDialogLine("A long question line");
    InputBox(-1, -1, true);
    EXPECT_EQ(Shared().InputText, "xyH");
    EXPECT_EQ(Events().KeyCode, 27);
}

TEST_F(DialogTest, TheHerculesModeCountsNinePixelsACharacter) {
    StartMachine(WithAdapter(AdapterKind::Hercules));
    ASSERT_TRUE(SetVideoMode(11));
    Type("abcdefgh");
    Key(13);
    Attach();
    AddDialogLine("abcde");
    InputBox(-1, -1, false);
    EXPECT_EQ(Shared().InputText, "abcde");
}

TEST_F(DialogTest, AStatusMessageReplacesTheOneBeforeAndClearingRestoresTheScreen) {
    FillPattern();
    const std::vector<uint8_t> before = Page0();
    StatusMessage("A much longer first message");
    const std::vector<uint8_t> first = Page0();
    StatusMessage("Short");
    EXPECT_NE(Page0(), first);
    EXPECT_LT(RightmostInkInBand(Page0()), 4 + 5 * 8) << "the first message shows through";
    EXPECT_EQ(Page0()[static_cast<size_t>(Display().RomLineHeight * 640)], Display().BarColor);
    EXPECT_EQ(Page0()[static_cast<size_t>((Display().RomLineHeight + 1) * 640)],
              before[static_cast<size_t>((Display().RomLineHeight + 1) * 640)])
        << "the band is one row too deep";
    ClearStatus();
    EXPECT_EQ(Page0(), before);
    ClearStatus();
    EXPECT_EQ(Page0(), before) << "a second clear drew again";
}

TEST_F(DialogTest, NoStatusMessageWhileStatusLinesAreOff) {
    FillPattern();
    const std::vector<uint8_t> before = Page0();
    Shared().StatusAllowed = false;
    StatusMessage("hidden");
    EXPECT_EQ(Page0(), before);
}

TEST_F(DialogTest, ClosingABoxRemovesTheStatusMessage) {
    FillPattern();
    const std::vector<uint8_t> before = Page0();
    AddDialogLine("box");
    OpenDialog(-1, -1, false);
    StatusMessage("hint");
    CloseDialog();
    EXPECT_EQ(Page0(), before);
}

}  // namespace
