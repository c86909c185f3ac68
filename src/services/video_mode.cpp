#include "services/video_mode.h"

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "machine/modes.h"
#include "services/draw_state.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/status_bar.h"

namespace {

constexpr int16_t kNoChange = 40;
constexpr int16_t kAdoptMode = -1;

// Judged by the mode that stands for it (15 by 16).
bool Available(int mode) { return GfxTestMode(AvailabilityTestMode(mode), 0) >= 1; }

// The SVGA set-up that modes above 23 need, also when adopting such a mode.
bool SvgaReady(int16_t mode) {
    bool needsSvga = NeedsSvgaSetUp(mode) || (mode == kAdoptMode && NeedsSvgaSetUp(GfxGetMode()));
    if (!needsSvga) return true;
    Shared().NumberError = static_cast<int16_t>(GfxSvgaInit(1));
    if (Shared().NumberError >= 1) return true;
    Shared().NumberError = 88;
    return false;
}

// The substitute of `mode` when the adapter lacks it, else `mode`.
int16_t SubstituteIfMissing(int16_t mode) {
    const ModeInfo& m = ModeFacts(mode);
    return m.fallback >= 0 && !Available(mode) ? m.fallback : mode;
}

// Replaces an unavailable mode by its substitute. A missing text mode gives
// way to the other one quietly; any other missing mode is a failure (unless
// its substitute counts as success). A substitute that is missing too gives
// way to its own (17 to 16, and from there to 6).
int16_t WithFallback(int16_t mode, bool& result) {
    if (IsTextMode(mode)) mode = SubstituteIfMissing(mode);
    if (mode >= 0 && !Available(mode)) {
        if (!ModeFacts(mode).fallbackCountsAsSuccess) result = false;
        Shared().NumberError = 1;
        mode = SubstituteIfMissing(mode);
    }
    if (mode >= 0) mode = SubstituteIfMissing(mode);
    return mode;
}

// Everything that depends on the mode, once it has been set.
void AdoptNewMode() {
    DisplayState& d = Display();
    const ModeInfo& m = ModeFacts(d.VideoMode);
    d.NarrowScreen = m.narrowScreen;
    d.RomLineHeight = m.romLineHeight;
    if (m.cgaPaletteOnSet >= 0) GfxPalette(0, m.cgaPaletteOnSet);
    GfxFontSize(m.romFontHeight);
    d.HalfWidth = static_cast<int16_t>(GfxGetMaxX() / 2);
    d.HalfHeight = static_cast<int16_t>(GfxGetMaxY() / 2);
    d.PointerX = d.HalfWidth;
    d.PointerY = d.HalfHeight;
    CapturePalette();
    GfxSetColor(15);
    d.CurrentColor = 15;
    // The kit starts its alignment afresh with the mode; the alignment this
    // layer records (and RestoreDrawState puts back) stays in force.
    SetJustify(d.JustifyX, d.JustifyY);
}

}  // namespace

bool SetVideoMode(int16_t mode) {
    DisplayState& d = Display();
    Shared().NumberError = 0;
    if (mode == kNoChange) return true;
    if (!SvgaReady(mode)) return false;
    // Only the text modes may follow the Hercules graphics mode.
    if (ModeFacts(d.VideoMode).onlyTextModesFollow && !IsTextMode(mode)) {
        Shared().NumberError = 11;
        return false;
    }
    Shared().NumberError = 0;
    bool result = true;
    HidePointer();
    ReleaseSavePage();
    if (mode == d.VideoMode) {
        // The picture stays; only the interface colours start afresh.
        ResetBarColors();
        return true;
    }
    mode = WithFallback(mode, result);
    if (mode >= 0 && !Available(mode)) {
        Shared().StopSearch = true;
        Shared().NumberError = 1;
        return false;
    }
    GfxMouseRelease();
    GfxSetMode(mode);
    // The new mode starts on a clear screen, and a band saved in the old
    // one is in another pixel layout: it can never be put back.
    ForgetStatus();
    d.VideoMode = static_cast<uint8_t>(GfxGetMode());
    d.MouseButtons = static_cast<int16_t>(GfxMouseInit());
    AdoptNewMode();
    ResetBarColors();
    return result;
}

uint8_t ModeForCode(uint8_t code) {
    static constexpr uint8_t kModes[10] = {14, 6, 4, 14, 16, 11, 18, 20, 23, 25};
    if (code < 10) return kModes[code];
    return code;  // 40 (no change) and unknown codes pass through
}

int16_t BytesPerRow(int16_t width) {
    return static_cast<int16_t>(width / ModeFacts(Display().VideoMode).pixelsPerByte);
}
