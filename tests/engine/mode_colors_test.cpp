// The colour commands in every mode 0 to 29: "O" and "n" take their rules
// from the mode table, and what they change is what the display layer keeps
// and puts back.
#include <gtest/gtest.h>

#include <string>

#include "engine_fixture.h"
#include "gfx/mode.h"
#include "machine/modes.h"

namespace {

class ModeColors : public EngineTest, public testing::WithParamInterface<int> {
protected:
    // Like StartMode, on the first card (from SVGA down) that offers `mode`;
    // false when none does.
    bool StartOnACardWith(int mode) {
        for (AdapterKind kind : {AdapterKind::Svga, AdapterKind::Hercules}) {
            if (AdapterPages(kind, mode) == 0) continue;
            AttachTestHost();
            EngineReset(MachineOptions{.adapter = kind});
            if (Display().VideoMode == mode) SetVideoMode(kind == AdapterKind::Svga ? 16 : 11);
            if (!SetVideoMode(static_cast<int16_t>(mode))) return false;
            AttachRecordingHost();
            return true;
        }
        return false;
    }
};

TEST_P(ModeColors, ColourAndPaletteCommandsFollowTheTable) {
    const int mode = GetParam();
    const ModeInfo& m = ModeFacts(mode);
    if (!StartOnACardWith(mode)) {
        EXPECT_TRUE(FindMode(mode) == nullptr || m.fallback >= 0) << "a mode no card has and nothing replaces";
        return;
    }
    ASSERT_EQ(Display().VideoMode, mode);
    if (IsTextMode(mode)) return;

    Adapter& a = Pc().adapter;
    const std::array<uint8_t, 16> regs = a.paletteRegs;
    const Rgb666 dac6 = a.dacs[6];
    Write("c.scr", " .\r\nO10\r\nP5 5\r\nn6 33 34 35\r\n");
    Run("c.scr");

    // Colour 10 shows white in a two-colour mode, and is colour 10 (within
    // the mode's range) elsewhere.
    const int expectedColor = IsTwoColorMode(m) ? 15 : 10;
    EXPECT_EQ(Display().CurrentColor, expectedColor);
    EXPECT_EQ(Pixel(5, 5), expectedColor & ColorMask(m));

    const bool registerChanged = a.paletteRegs[6] != regs[6];
    const bool dacChanged = !(a.dacs[6] == dac6);
    EXPECT_EQ(registerChanged, m.palette == KeptPalette::EgaRegisters);
    EXPECT_EQ(dacChanged, m.palette == KeptPalette::Dacs16 || m.palette == KeptPalette::Dacs256);
    if (registerChanged) {
        EXPECT_EQ(a.paletteRegs[6], 33);
    }
    if (dacChanged) {
        EXPECT_EQ(a.dacs[6], (Rgb666{33, 34, 35}));
    }

    // What a screen changed, the next screen start puts back.
    RestorePalette();
    EXPECT_EQ(a.paletteRegs, regs);
    EXPECT_EQ(a.dacs[6], dac6);
}

INSTANTIATE_TEST_SUITE_P(Modes0To29, ModeColors, testing::Range(0, 30),
                         [](const testing::TestParamInfo<int>& info) { return "mode" + std::to_string(info.param); });

}  // namespace
