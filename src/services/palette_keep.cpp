/*
 * Keeps the colours of a video mode and puts them back, with the mode's table entry choosing the
 * store. CapturePalette has to run first, once d.VideoMode names the new mode. RestorePalette
 * looks up the same entry, so it reads the array that was filled.
 */
#include <algorithm>

#include "gfx/mode.h"
#include "gfx/palette.h"
#include "machine/colors.h"
#include "machine/modes.h"
#include "services/state.h"
#include "services/video_mode.h"

void CapturePalette() {
    DisplayState& d = Display();
    switch (ModeFacts(d.VideoMode).palette) {
        // The registers of a freshly set EGA mode.
        case KeptPalette::EgaRegisters: std::ranges::copy(StandardEgaPalette(), d.EgaPalette.begin()); break;
        case KeptPalette::Dacs16: GfxGetDacs(0, 16, d.SavedDacs.data()); break;
        // Three bytes an entry: 256 entries fill the 768 bytes of SavedDacs exactly.
        case KeptPalette::Dacs256: GfxGetDacs(0, 256, d.SavedDacs.data()); break;
        case KeptPalette::None: break;
    }
}

void RestorePalette() {
    DisplayState& d = Display();
    switch (ModeFacts(d.VideoMode).palette) {
        case KeptPalette::EgaRegisters: GfxSetPalettes(d.EgaPalette.data()); break;
        case KeptPalette::Dacs16: GfxSetDacs(0, 16, d.SavedDacs.data()); break;
        case KeptPalette::Dacs256: GfxSetDacs(0, 256, d.SavedDacs.data()); break;
        case KeptPalette::None: break;
    }
}

void ResetBarColors() {
    DisplayState& d = Display();
    d.BarTextColor = 0;
    d.BarColor = ModeFacts(GfxGetMode()).barColor;
}
