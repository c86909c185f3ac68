#include "gfx/mode.h"
#include "machine/modes.h"
#include "services/dialogs.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

// Once per run: the viewer learns why drawing may go wrong from here on.
void ShowRamWarning() {
    int16_t error = Shared().NumberError;
    ClearDialog();
    AddDialogLine("Problem finding enough RAM for");
    AddDialogLine("this video mode.  Results will");
    AddDialogLine("be unpredictable.  Perhaps you");
    AddDialogLine("can eliminate some TSR or shell");
    AddDialogLine("programs and try again.");
    MessageBox(-1, -1, false);
    Shared().NumberError = error;
}

constexpr uint8_t kVirtualSavePage = 63;

bool NeedsVirtualPage(int mode) {
    switch (ModeFacts(mode).savePage) {
        case SavePageSource::SecondPage: return false;
        case SavePageSource::SecondPageIfThere: return GfxTestMode(mode, 2) < 1;
        case SavePageSource::VirtualPage: return true;
    }
    return false;
}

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
    if (NeedsVirtualPage(d.VideoMode)) {
        d.SavePage = kVirtualSavePage;
        Shared().NumberError = static_cast<int16_t>(AllocateVirtualPage());
        if (Shared().NumberError != 0 && !d.RamWarningShown) {
            d.RamWarningShown = true;
            ShowRamWarning();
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
