// Boxes drawn over the screen in the built-in font: a message box, a yes/no
// box and a box with a one-line entry. Each keeps the pixels under it (face
// and shadow) and puts them back when it closes, so nothing needs a redraw.
// Boxes do not nest: there is one set of lines and one saved area.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "services/draw_state.h"
#include "services/status_bar.h"

inline constexpr int kDialogLineLimit = 20;
inline constexpr size_t kDialogTextLimit = 81;

struct DialogBox {
    // 1-based as callers number them; entry 0 is unused.
    std::array<std::string, kDialogLineLimit + 1> DialogLines{};
    uint8_t DialogLineCount = 0;
    int16_t DialogLeft = 0, DialogTop = 0, DialogRight = 0, DialogBottom = 0;
    int16_t DialogTextWidth = 0;
    int16_t DialogTextX = 0, DialogTextY = 0;
    SavedArea DialogSave;
    bool open = false;  // DialogSave holds an area to put back
    DrawState DialogState;
};

DialogBox& Dialog();

// Width of a built-in font character as boxes measure it: the kit's
// character pitch, 9 pixels in the 720-pixel Hercules mode, else 8.
int16_t CharWidth();

// All lines empty, DialogLineCount 0.
void ClearDialog();
// The next free line := text cut to 81 characters; beyond 20 lines, dropped.
void AddDialogLine(const std::string& text);
// Measures the lines, saves the area under the box and its shadow and draws
// the box. x, y: top-left corner of the face, or -1 to centre the box in
// that direction. centred: each line centred in the box, else left-aligned.
void OpenDialog(int16_t x, int16_t y, bool centred);
// Puts the saved area back, clears the lines, restores the drawing state
// saved by OpenDialog and removes any status message.
void CloseDialog();
// Waits for any key or a left or right click with the box open.
void MessageBox(int16_t x, int16_t y, bool centred);
// The box with the yes/no wait: KeyCode 'Y' with AcceptFlag, or 'N' with
// CancelFlag.
void YesNoBox(int16_t x, int16_t y, bool centred);
// Y, Enter or a left click: yes; N, Esc or a right click: no; other input
// is ignored. Shows the accept/abandon hint while status lines are allowed.
void AskYesNo();
// The lines plus a centred entry line below them; the typed text ends up in
// Shared().InputText, KeyCode 13 (Enter, left click) or 27 (Esc, right
// click) tells how the entry ended. The entry takes as many characters as
// the widest line is wide.
void InputBox(int16_t x, int16_t y, bool centred);
