// Every layer takes its mode facts from the one table in machine/modes.h.
// For each mode number 0 to 29 these tests set the mode through the kit and
// through the display layer, and check that what each layer ends up with
// agrees with the table and with what the other layers derive from it: the
// kit's own ROM font against the one the display layer chooses, the drawn
// glyphs against the font height and pitch, circles and the shown frame
// against the pixel aspect, images against the divisor, the spare page
// against the pages, the kept palette against the machine's defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "gfx/gfx.h"
#include "machine/frame.h"
#include "machine/modes.h"
#include "services/events.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

constexpr AdapterKind kKinds[] = {AdapterKind::Svga, AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Cga,
                                  AdapterKind::Hercules};

// The first kind, from SVGA down, whose card offers `mode`.
std::optional<AdapterKind> KindOffering(int mode) {
    for (AdapterKind kind : kKinds) {
        if (AdapterPages(kind, mode) > 0) return kind;
    }
    return std::nullopt;
}

// A request for the mode already in force only resets the bar colours, so
// a test that wants the whole mode change first leaves `mode` for another
// one the card offers.
void LeaveMode(AdapterKind kind, int mode) {
    if (Display().VideoMode != mode) return;
    for (int other = 0; other < 30; ++other) {
        if (other != mode && AdapterPages(kind, other) > 0) {
            ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(other)));
            return;
        }
    }
}

// Bounds of the ink (pixels not 0) on the visible page.
struct Ink {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    bool Any() const { return maxX >= 0; }
};

Ink InkOnPage() {
    const Adapter& a = Pc().adapter;
    Ink ink;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (a.pages.at(0)[static_cast<size_t>(y * a.width + x)] == 0) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}

class ModeFactsAgree : public ServicesTest, public testing::WithParamInterface<int> {};

TEST_P(ModeFactsAgree, TheTableItselfHoldsTogether) {
    const int mode = GetParam();
    const ModeInfo& m = ModeFacts(mode);
    EXPECT_EQ(m.mode, mode);
    if (!FindMode(mode)) {
        // A number that names no mode: the defaults, and no card offers it.
        EXPECT_FALSE(IsTextMode(mode));
        EXPECT_FALSE(m.narrowScreen);
        EXPECT_EQ(m.romLineHeight, 10);
        EXPECT_EQ(m.romFontHeight, 8);
        EXPECT_EQ(m.palette, KeptPalette::None);
        EXPECT_EQ(m.pixelsPerByte, 1);
        EXPECT_EQ(m.fallback, -1);
        EXPECT_EQ(m.barColor, 15);
        EXPECT_FALSE(KindOffering(mode).has_value());
        return;
    }
    // Only 320-pixel-wide modes are narrow.
    if (m.narrowScreen) {
        EXPECT_EQ(m.width, 320);
    }
    // The kit has glyphs of the height, and the layers above know three
    // line pitches.
    EXPECT_TRUE(m.romFontHeight == 8 || m.romFontHeight == 14 || m.romFontHeight == 16);
    EXPECT_TRUE(m.romLineHeight == 10 || m.romLineHeight == 15 || m.romLineHeight == 18);
    // The two-colour rule of the colour commands and the machine's colour
    // model describe the same modes.
    EXPECT_EQ(IsTwoColorMode(m), m.model == ColorModel::Mono2);
    EXPECT_EQ(IsTextMode(mode), m.model == ColorModel::Text);
    // Bars in the mode's last colour when it has 256, else in colour 15.
    EXPECT_EQ(m.barColor, m.colors == 256 ? 255 : 15);
    // The kept palette is the one the colour model goes through.
    switch (m.model) {
        case ColorModel::Vga256: EXPECT_EQ(m.palette, KeptPalette::Dacs256); break;
        case ColorModel::Vga16: EXPECT_EQ(m.palette, KeptPalette::Dacs16); break;
        default: EXPECT_NE(m.palette, KeptPalette::Dacs256); EXPECT_NE(m.palette, KeptPalette::Dacs16); break;
    }
    if (m.fallback >= 0) {
        EXPECT_NE(FindMode(m.fallback), nullptr);
    }
}

// The kit on its own: size, pages, ROM font and glyph pitch.
TEST_P(ModeFactsAgree, TheKitDrawsWhatTheTableSays) {
    const int mode = GetParam();
    std::optional<AdapterKind> kind = KindOffering(mode);
    const ModeInfo& m = ModeFacts(mode);

    for (AdapterKind k : kKinds) {
        StartMachine(WithAdapter(k));
        int pages = AdapterPages(k, mode);
        for (int asked : {0, 1, 2, 3, 8, 9}) {
            EXPECT_EQ(GfxTestMode(mode, asked), pages >= std::max(asked, 1) ? 1 : 0)
                << AdapterKindName(k) << " asked " << asked;
        }
    }

    if (!kind) {
        // No card has it: the kit refuses and keeps the mode it had.
        StartMachine(WithAdapter(AdapterKind::Svga));
        GfxSetMode(16);
        GfxSetMode(mode);
        EXPECT_EQ(GfxGetMode(), 16);
        return;
    }
    StartMachine(WithAdapter(*kind));
    Kit().romFontHeight = 0;
    GfxSetMode(mode);
    ASSERT_EQ(GfxGetMode(), mode);
    EXPECT_EQ(Kit().romFontHeight, m.romFontHeight) << "the kit's own ROM font";
    EXPECT_EQ(GfxGetMaxX(), m.width - 1);
    EXPECT_EQ(GfxGetMaxY(), m.height - 1);
    if (IsTextMode(mode)) return;
    EXPECT_EQ(Pc().adapter.pages.size(), static_cast<size_t>(AdapterPages(*kind, mode)));

    // Two full blocks, top-left at (10, 10): their rows are the font's
    // height, and the second starts one character pitch after the first.
    GfxSetColor(m.colors - 1);
    GfxJustify(-1, 1);
    GfxMove(10, 10);
    GfxPrint("\xDB");
    Ink first = InkOnPage();
    GfxMove(10, 10);
    GfxPrint("\xDB\xDB");
    Ink both = InkOnPage();
    ASSERT_TRUE(first.Any());
    EXPECT_EQ(first.maxY - first.minY + 1, m.romFontHeight);
    EXPECT_EQ(both.maxX - first.maxX, m.romCharPitch);

    // Circles and the frame the hosts show take the same pixel shape.
    const double aspect = PixelAspect(m);
    Frame frame;
    ComposeFrame(Pc(), frame);
    EXPECT_DOUBLE_EQ(frame.pixelAspect, aspect);
    GfxErase();
    const int radius = 31;  // no mode makes its vertical radius an exact half
    const int cx = m.width / 2, cy = m.height / 2;
    GfxMove(cx, cy);
    GfxCircle(radius);
    Ink circle = InkOnPage();
    const int expected = static_cast<int>(std::floor(radius * aspect + 0.5));
    EXPECT_EQ(circle.maxY - cy, expected);
    EXPECT_EQ(cy - circle.minY, expected);
    EXPECT_EQ(circle.maxX - cx, radius);

    // Colours are kept to the mode's range.
    GfxSetColor(255);
    GfxPoint(3, 3);
    EXPECT_EQ(GfxGetPixel(3, 3), m.colors - 1);
}

// The display layer on top: what SetVideoMode derives, and that it agrees
// with the kit's own choices.
TEST_P(ModeFactsAgree, TheDisplayLayerAgreesWithTheKit) {
    const int mode = GetParam();
    std::optional<AdapterKind> kind = KindOffering(mode);
    const ModeInfo& m = ModeFacts(mode);
    if (!kind) {
        // No card has it and no substitute stands in (mode 9's does, see
        // below): the request fails and the screen stays as it was.
        if (m.fallback >= 0) return;
        StartMachine(WithAdapter(AdapterKind::Svga));
        ASSERT_TRUE(SetVideoMode(16));
        EXPECT_FALSE(SetVideoMode(static_cast<int16_t>(mode)));
        EXPECT_EQ(Shared().NumberError, 1);
        EXPECT_TRUE(Shared().StopSearch);
        EXPECT_EQ(Display().VideoMode, 16);
        return;
    }

    StartMachine(WithAdapter(*kind));
    GfxSetMode(mode);
    const int kitFont = Kit().romFontHeight;

    StartMachine(WithAdapter(*kind));
    LeaveMode(*kind, mode);
    ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(mode)));
    DisplayState& d = Display();
    ASSERT_EQ(d.VideoMode, mode);
    EXPECT_EQ(Kit().romFontHeight, kitFont) << "ROM font of the display layer against the kit's";
    EXPECT_EQ(Kit().romFontHeight, m.romFontHeight);
    EXPECT_EQ(d.NarrowScreen, m.narrowScreen);
    EXPECT_EQ(d.RomLineHeight, m.romLineHeight);
    EXPECT_EQ(d.BarColor, m.barColor);
    EXPECT_EQ(d.BarTextColor, 0);
    EXPECT_EQ(d.HalfWidth, (m.width - 1) / 2);
    EXPECT_EQ(d.HalfHeight, (m.height - 1) / 2);
    EXPECT_EQ(Pc().adapter.cgaPalette, m.cgaPaletteOnSet >= 0 ? m.cgaPaletteOnSet : 1);
    // A row of the mode's full width packs into whole bytes.
    EXPECT_EQ(BytesPerRow(static_cast<int16_t>(m.width)) * m.pixelsPerByte, m.width);
    EXPECT_EQ(BytesPerRow(static_cast<int16_t>(m.pixelsPerByte * 7 + m.pixelsPerByte - 1)), 7);

    // The keypad digits move the pointer in the graphics modes only.
    d.PointerX = 30;
    d.PointerY = 20;
    PushKey('9');
    ReadEvent();
    if (IsTextMode(mode)) {
        EXPECT_EQ(d.PointerX, std::min(30, m.width - 1));
    } else {
        EXPECT_EQ(d.PointerX, 42);
        EXPECT_EQ(d.PointerY, 12);
    }
    if (IsTextMode(mode)) return;

    // The spare page: virtual exactly where the table says page 1 may not
    // do, and whichever it is, it holds the screen until it is copied back.
    PrepareSavePage();
    bool virtualPage = m.savePage == SavePageSource::VirtualPage ||
                       (m.savePage == SavePageSource::SecondPageIfThere && AdapterPages(*kind, mode) < 2);
    EXPECT_EQ(d.SavePage, virtualPage ? 63 : 1);
    GfxSetColor(m.colors - 1);
    GfxPoint(m.width - 1, m.height - 1);
    GfxCopyPage(0, d.SavePage);
    GfxErase();
    GfxCopyPage(d.SavePage, 0);
    EXPECT_EQ(GfxGetPixel(m.width - 1, m.height - 1), m.colors - 1) << "spare page " << int(d.SavePage);

    // The kept palette: the EGA registers as the machine loads them, the
    // DAC entries of the mode's colours; RestorePalette brings back exactly
    // those.
    Adapter& a = Pc().adapter;
    const std::array<uint8_t, 16> regs = a.paletteRegs;
    const Rgb666 dac15 = a.dacs[15], dac200 = a.dacs[200];
    GfxPalette(6, 9);
    GfxSetRgb(15, 1, 2, 3);
    GfxSetRgb(200, 4, 5, 6);
    const std::array<uint8_t, 16> changedRegs = a.paletteRegs;
    const Rgb666 changed15 = a.dacs[15], changed200 = a.dacs[200];
    RestorePalette();
    switch (m.palette) {
        case KeptPalette::EgaRegisters:
            for (size_t i = 0; i < 16; ++i) EXPECT_EQ(d.EgaPalette[i], regs[i]) << "register " << i;
            EXPECT_EQ(a.paletteRegs, regs);
            break;
        case KeptPalette::Dacs16:
            EXPECT_EQ(a.dacs[15], dac15);
            EXPECT_EQ(a.dacs[200], changed200);
            break;
        case KeptPalette::Dacs256:
            EXPECT_EQ(a.dacs[15], dac15);
            EXPECT_EQ(a.dacs[200], dac200);
            break;
        case KeptPalette::None:
            EXPECT_EQ(a.paletteRegs, changedRegs);
            EXPECT_EQ(a.dacs[15], changed15);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes0To29, ModeFactsAgree, testing::Range(0, 30),
                         [](const testing::TestParamInfo<int>& info) { return "mode" + std::to_string(info.param); });

// A mode the card lacks gives way to the table's substitute, or to the
// substitute's own when that is missing too.
TEST_F(ServicesTest, SubstitutesComeFromTheTable) {
    for (AdapterKind kind : kKinds) {
        for (int mode = 0; mode < 30; ++mode) {
            const ModeInfo& m = ModeFacts(mode);
            if (!FindMode(mode) || AdapterPages(kind, AvailabilityTestMode(mode)) > 0 || m.fallback < 0) continue;
            SCOPED_TRACE(testing::Message() << AdapterKindName(kind) << " mode " << mode);
            StartMachine(WithAdapter(kind));
            LeaveMode(kind, mode);
            bool ok = SetVideoMode(static_cast<int16_t>(mode));
            int expected = m.fallback;
            if (AdapterPages(kind, expected) == 0 && ModeFacts(expected).fallback >= 0) expected = ModeFacts(expected).fallback;
            if (AdapterPages(kind, expected) == 0) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(Shared().StopSearch);
                continue;
            }
            EXPECT_EQ(Display().VideoMode, expected);
            EXPECT_EQ(ok, m.fallbackCountsAsSuccess || IsTextMode(mode));
            EXPECT_EQ(Shared().NumberError, IsTextMode(mode) ? 0 : 1);
        }
    }
}

}  // namespace
