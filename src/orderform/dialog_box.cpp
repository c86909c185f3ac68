// Dialog boxes: placed, drawn with their frame and shadow over a saved
// screen, filled with the message lines.
#include <algorithm>
#include <new>
#include <string>

#include "orderform/dialogs.h"

namespace {

// Code page 437's double-line frame.
constexpr char kTopLeft = '\xC9';
constexpr char kTopRight = '\xBB';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD';
constexpr char kVertical = '\xBA';

// The centre the boxes are placed around: column 38 and row 11 less half
// the box's lines.
constexpr int kCentreColumn = 38;
constexpr int kCentreRow = 11;

}  // namespace

void OpenBox(int x, int y) {
    DialogState& d = Dialogs();
    d.BoxX = static_cast<int16_t>(x);
    d.BoxY = static_cast<int16_t>(y);
    if (x <= 0 || y <= 0) {
        d.BoxX = static_cast<int16_t>(kCentreColumn - d.LineWidth / 2);
        d.BoxY = static_cast<int16_t>(kCentreRow - d.LineCount / 2);
    }
    SaveScreen();
    DrawBox(d.LineWidth, d.LineCount);
}

// The box is w + 4 columns and h + 2 rows; the shadow is the same shape one
// cell to the right and one below, so it shows along the right and bottom
// edges only.
void DrawBox(int w, int h) {
    const DialogState& d = Dialogs();
    const int x = d.BoxX, y = d.BoxY;
    TextBackground(d.ShadowColour);
    ClearRect(x + 1, y + 1, x + w + 4, y + h + 2);
    TextBackground(d.DialogBackground);
    ClearRect(x, y, x + w + 3, y + h + 1);
    TextColor(d.FrameColour);
    const std::string rule(static_cast<size_t>(w + 2), kHorizontal);
    WriteAt(x, y, kTopLeft + rule + kTopRight);
    for (int row = y + 1; row <= y + h; ++row) {
        WriteAt(x, row, std::string(1, kVertical));
        WriteAt(x + w + 3, row, std::string(1, kVertical));
    }
    WriteAt(x, y + h + 1, kBottomLeft + rule + kBottomRight);
}

void ShowTextDialog(int x, int y) {
    DialogState& d = Dialogs();
    MeasureLines();
    OpenBox(x, y);
    TextColor(d.DialogText);
    TextBackground(d.DialogBackground);
    for (int n = 1; n <= d.LineCount; ++n) WriteAt(d.BoxX + 2, d.BoxY + n, d.MessageLines[static_cast<size_t>(n)]);
    HideCursor();
}

// Ten screens at most; an eleventh box saves nothing, and closing it
// restores the newest saved screen.
void SaveScreen() {
    DialogState& d = Dialogs();
    if (d.SavedCount >= kMostSavedScreens) return;
    std::unique_ptr<SavedScreen>& saved = d.SavedScreens[static_cast<size_t>(d.SavedCount)];
    if (sizeof(SavedScreen) > d.HeapLimit - d.HeapHeld) HaltProgram(kHaltNoMemory);
    try {
        saved = std::make_unique<SavedScreen>();
    } catch (const std::bad_alloc&) {
        HaltProgram(kHaltNoMemory);
    }
    d.HeapHeld += sizeof(SavedScreen);
    CopyScreenTo(saved->cells);
    saved->column = static_cast<uint8_t>(WhereX());
    saved->row = static_cast<uint8_t>(WhereY());
    ++d.SavedCount;
}

void RestoreScreen() {
    DialogState& d = Dialogs();
    if (d.SavedCount > 0) {
        --d.SavedCount;
        std::unique_ptr<SavedScreen>& saved = d.SavedScreens[static_cast<size_t>(d.SavedCount)];
        CopyScreenFrom(saved->cells);
        GotoXY(saved->column, saved->row);
        saved.reset();
        d.HeapHeld -= std::min(d.HeapHeld, sizeof(SavedScreen));
    }
    ClearLines();
}
