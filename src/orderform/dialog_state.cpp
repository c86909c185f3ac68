#include "machine/machine.h"
#include "orderform/dialogs.h"
#include "orderform/mouse_driver.h"

namespace {

DialogState gDialogs;

// The BIOS cursor shapes: bit 5 of the start line hides the cursor.
constexpr uint8_t kHiddenCursorStart = 0x26;
constexpr uint8_t kHiddenCursorEnd = 7;
constexpr uint8_t kShownCursorStart = 5;
constexpr uint8_t kShownCursorEnd = 6;

}  // namespace

DialogState& Dialogs() { return gDialogs; }

void ResetDialogs() { gDialogs = DialogState{}; }

void SetMessageLine(int n, std::string_view text) {
    if (n < 1 || n > kMessageLineCount) return;
    gDialogs.MessageLines[static_cast<size_t>(n)] = std::string(text.substr(0, kMessageLineLength));
}

void InitDialogs() {
    // How much memory the machine has is no part of the unit's defaults.
    const size_t heapLimit = gDialogs.HeapLimit;
    ResetDialogs();
    gDialogs.HeapLimit = heapLimit;
    TextColor(gDialogs.ScreenText);
    TextBackground(gDialogs.ScreenBackground);
    ClearLines();
    if (MouseDriverPresent()) {
        MouseDriverHidePointer();
        // The dialogs read the mouse as a joystick, put back in the middle
        // before every wait: what counts is how far the viewer moves it, as
        // the driver counted it, not where the pointer is on the screen.
        MouseReadsMotion(true);
    }
    ClearScreen();
}

void ClearScreen() {
    TextColor(gDialogs.ScreenText);
    TextBackground(gDialogs.ScreenBackground);
    ClearRect(1, 1, kTextColumns, kTextRows);
}

void HideCursor() { SetCursorShape(kHiddenCursorStart, kHiddenCursorEnd); }

void ShowCursor() { SetCursorShape(kShownCursorStart, kShownCursorEnd); }
