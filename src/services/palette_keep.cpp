#include <array>

#include "gfx/mode.h"
#include "gfx/palette.h"
#include "services/mode_traits.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

// The palette registers of a freshly set EGA mode.
constexpr std::array<int16_t, 16> kStandardEgaPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

}  // namespace

void CapturePalette() {
    DisplayState& d = Display();
    switch (TraitsOf(d.VideoMode).palette) {
        case KeptPalette::EgaRegisters: d.EgaPalette = kStandardEgaPalette; break;
        case KeptPalette::Dacs16: GfxGetDacs(0, 16, d.SavedDacs.data()); break;
        case KeptPalette::Dacs256: GfxGetDacs(0, 256, d.SavedDacs.data()); break;
        case KeptPalette::None: break;
    }
}

void RestorePalette() {
    DisplayState& d = Display();
    switch (TraitsOf(d.VideoMode).palette) {
        case KeptPalette::EgaRegisters: GfxSetPalettes(d.EgaPalette.data()); break;
        case KeptPalette::Dacs16: GfxSetDacs(0, 16, d.SavedDacs.data()); break;
        case KeptPalette::Dacs256: GfxSetDacs(0, 256, d.SavedDacs.data()); break;
        case KeptPalette::None: break;
    }
}

void ResetBarColors() {
    DisplayState& d = Display();
    int mode = GfxGetMode();
    d.BarTextColor = 0;
    // The 256-colour modes draw the bars in the table's last entry.
    d.BarColor = mode >= 19 && mode <= 27 ? 255 : 15;
}
