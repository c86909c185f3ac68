#include "services/video_mode.h"

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "services/mode_traits.h"
#include "services/pointer.h"
#include "services/state.h"

namespace {

constexpr int16_t kNoChange = 40;
constexpr int16_t kAdoptMode = -1;
constexpr int kLastVgaMode = 23;  // modes above need the SVGA set-up
constexpr int kHerculesGraphics = 11;

bool Available(int mode) { return GfxTestMode(mode, 0) >= 1; }

// The SVGA set-up that modes above 23 need, also when adopting such a mode.
bool SvgaReady(int16_t mode) {
    bool needsSvga = mode > kLastVgaMode || (mode == kAdoptMode && GfxGetMode() > kLastVgaMode);
    if (!needsSvga) return true;
    Shared().NumberError = static_cast<int16_t>(GfxSvgaInit(1));
    if (Shared().NumberError >= 1) return true;
    Shared().NumberError = 88;
    return false;
}

// Replaces an unavailable mode by its substitute. Mode 15 is judged by mode
// 16: the monochrome EGA mode exists wherever the colour one does.
int16_t WithFallback(int16_t mode, bool& result) {
    if (mode == 3 && !Available(3)) mode = 7;
    if (mode >= 0) {
        int tested = mode == 15 ? 16 : mode;
        if (!Available(tested)) {
            // Mode 14's substitute is close enough to count as success.
            if (mode != 14) result = false;
            Shared().NumberError = 1;
            const ModeTraits& traits = TraitsOf(mode);
            if (traits.fallback >= 0) mode = traits.fallback;
        }
    }
    if (mode == 16 && !Available(16)) mode = 6;
    return mode;
}

// Everything that depends on the mode, once it has been set.
void AdoptNewMode() {
    DisplayState& d = Display();
    const ModeTraits& traits = TraitsOf(d.VideoMode);
    d.NarrowScreen = traits.narrowScreen;
    d.RomLineHeight = traits.romLineHeight;
    if (d.VideoMode == 4) GfxPalette(0, 1);
    GfxFontSize(traits.romFontHeight);
    d.HalfWidth = static_cast<int16_t>(GfxGetMaxX() / 2);
    d.HalfHeight = static_cast<int16_t>(GfxGetMaxY() / 2);
    d.PointerX = d.HalfWidth;
    d.PointerY = d.HalfHeight;
    CapturePalette();
    GfxSetColor(15);
    d.CurrentColor = 15;
}

}  // namespace

bool SetVideoMode(int16_t mode) {
    DisplayState& d = Display();
    Shared().NumberError = 0;
    if (mode == kNoChange) return true;
    if (!SvgaReady(mode)) return false;
    // Only the text modes may follow the Hercules graphics mode.
    if (d.VideoMode == kHerculesGraphics && mode != 7 && mode != 3) {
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
    if (mode >= 0 && mode != 15 && !Available(mode)) {
        Shared().StopSearch = true;
        Shared().NumberError = 1;
        return false;
    }
    GfxMouseRelease();
    GfxSetMode(mode);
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
    return static_cast<int16_t>(width / TraitsOf(Display().VideoMode).bytesPerRowDivisor);
}
