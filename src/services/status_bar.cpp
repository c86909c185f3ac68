/*
 * Draws a message band across the top of the screen and later puts back the picture beneath it.
 * StatusSaved is true just while StatusSave holds such a band, and it decides whether ClearStatus
 * draws.
 */
#include "services/status_bar.h"

#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/mode.h"
#include "gfx/text.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {
StatusBar gStatus;
}

StatusBar& Status() { return gStatus; }

bool SaveArea(SavedArea& area, int x, int y, int width, int height) {
    long size = GfxImageSize(width, height);
    if (size <= 0) return false;
    area.pixels.assign(static_cast<size_t>(size), 0);
    // Depends on the video mode in force, so the saved block fits that mode's pixel layout.
    area.rowBytes = BytesPerRow(static_cast<int16_t>(width));
    area.height = static_cast<int16_t>(height);
    area.x = static_cast<int16_t>(x);
    area.y = static_cast<int16_t>(y);
    GfxMove(x, y);
    GfxGetImage(area.pixels, area.rowBytes, area.height);
    return true;
}

void RestoreArea(SavedArea& area) {
    GfxMove(area.x, area.y);
    GfxPutImage(area.pixels, area.rowBytes, area.height);
    area = SavedArea{};
}

void StatusMessage(const std::string& text) {
    if (!Shared().StatusAllowed) return;
    // An earlier message is removed first, or its pixels would be saved as if they were the
    // picture.
    ClearStatus();
    StatusBar& s = gStatus;
    const int lineHeight = Display().RomLineHeight;
    // y is the bottom row: a line height of 10 covers rows 0 to 10, hence eleven rows. If the save
    // fails, nothing is drawn.
    if (!SaveArea(s.StatusSave, 0, lineHeight, GfxGetMaxX() + 1, lineHeight + 1)) return;
    s.StatusSaved = true;
    SaveDrawState(s.StatusState);
    GfxSetColor(Display().BarColor);
    GfxFillRect(0, GfxGetMaxX(), 0, lineHeight);
    GfxSetColor(Display().BarTextColor);
    SetJustify(-1, 1);
    GfxMove(4, 1);
    GfxPrint(text);
    RestoreDrawState(s.StatusState);
}

void ClearStatus() {
    StatusBar& s = gStatus;
    if (!s.StatusSaved) return;
    RestoreArea(s.StatusSave);
    s.StatusSaved = false;
}

void ForgetStatus() {
    gStatus.StatusSave = SavedArea{};
    gStatus.StatusSaved = false;
}
