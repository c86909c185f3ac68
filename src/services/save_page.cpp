#include "gfx/mode.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

constexpr uint8_t kVirtualSavePage = 63;

// Modes whose second page is too small or missing on some adapters, so the
// spare page may have to be a virtual one.
bool MayNeedVirtualPage(int mode) { return mode == 4 || mode == 6 || mode == 18 || (mode >= 21 && mode <= 29); }

bool HasSecondPage(int mode) { return mode >= 7 && GfxTestMode(mode, 2) >= 1; }

// Extended memory first, then expanded, then conventional; 0 when one worked.
int AllocateVirtualPage() {
    int status = GfxAllocXmsPage(kVirtualSavePage);
    if (status != 0) status = GfxAllocEmsPage(kVirtualSavePage);
    if (status != 0) status = GfxAllocPage(kVirtualSavePage);
    return status;
}

}  // namespace

void PrepareSavePage() {
    DisplayState& d = Display();
    if (d.SavePageReady) return;
    d.SavePage = 1;
    if (MayNeedVirtualPage(d.VideoMode) && !HasSecondPage(d.VideoMode)) {
        d.SavePage = kVirtualSavePage;
        Shared().NumberError = static_cast<int16_t>(AllocateVirtualPage());
        if (Shared().NumberError != 0 && !d.RamWarningShown) {
            // The warning box is drawn by the dialog layer when it can.
            d.RamWarningShown = true;
            d.ramWarningPending = true;
        }
    }
    // Also after a failure: the caller goes on with page 63, and copies to
    // or from a page that is not there do nothing.
    d.SavePageReady = true;
}

void ReleaseSavePage() {
    DisplayState& d = Display();
    if (!d.SavePageReady) return;
    Shared().NumberError = static_cast<int16_t>(GfxFreePage(kVirtualSavePage));
    d.SavePageReady = false;
}
