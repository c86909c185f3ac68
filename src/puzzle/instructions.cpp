// The instructions panel: 320 x 140 pixels at the top-left corner, whatever
// the resolution, over the picture until a key or a button.
#include <array>

#include "gfx/draw.h"
#include "gfx/image.h"
#include "gfx/text.h"
#include "puzzle/puzzle_state.h"

namespace {

constexpr int kPanelWidth = 320;
constexpr int kPanelHeight = 140;
// The eight lines start at y 12, 28 and so on up to 12 + 7 * 16 = 124, which keeps them above the
// frame's bottom edge at 137; a ninth would start at 140, below the panel.
constexpr int kFirstLineY = 12;
constexpr int kLinePitch = 16;

constexpr std::array<const char*, 8> kLines = {
    "Instructions",
    "Use Mouse/arrow keys to select piece.",
    "Press [Enter] or left mouse button.",
    "Move piece to new location, press",
    "[Enter] or left mouse button again.",
    "Repeat until puzzle is complete.",
    "You can quit at any time by pressing",
    "[Esc] or right mouse button.",
};

}  // namespace

void ShowInstructions() {
    const int rowBytes = ImageRowBytes(kPanelWidth);
    std::vector<uint8_t> saved;
    AllocateImage(saved, static_cast<size_t>(GfxImageSize(kPanelWidth, kPanelHeight)));
    // Images are taken and put back from their lower-left corner, so the position is the panel's
    // bottom row, 139.
    GfxMove(0, kPanelHeight - 1);
    GfxGetImage(saved, rowBytes, kPanelHeight);
    GfxSetColor(15);
    GfxFillRect(0, kPanelWidth - 1, 0, kPanelHeight - 1);
    GfxSetColor(0);
    GfxBox(2, kPanelWidth - 3, 2, kPanelHeight - 3);
    for (size_t i = 0; i < kLines.size(); ++i) {
        GfxMove(kPanelWidth / 2, kFirstLineY + static_cast<int>(i) * kLinePitch);
        GfxPrint(kLines[i]);
    }
    // Input still pending from before is flushed first, so it cannot dismiss the panel unread.
    WaitForKeyOrButton();
    // Printing the lines moved the position, so the corner is set again before the restore.
    GfxMove(0, kPanelHeight - 1);
    GfxPutImage(saved, rowBytes, kPanelHeight);
    FreeImage(saved);
}
