// The text dialog unit: the order form program's whole user interface on
// the 80 x 25 text screen. A full screen in one background colour; dialog
// boxes built from a list of message lines, each with a double-line frame
// and a one-cell shadow; a stack of saved screens, so that every dialog
// gives back exactly what it covered; an event reader in which the mouse
// acts as a joystick of four movement codes and two buttons; a one-line
// text input; yes/no and message dialogs.
//
// A dialog runs: the caller fills MessageLines from line 1 on, opens the
// dialog (the screen under it is pushed), the viewer answers, and the
// dialog closes (the screen is popped and every line emptied). Boxes are
// centred when x or y is 0 or less.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "orderform/text_screen.h"

inline constexpr int kMessageLineCount = 22;
inline constexpr size_t kMessageLineLength = 76;
inline constexpr int kMostSavedScreens = 10;
inline constexpr size_t kAnswerLength = 80;

// Event codes of GetDialogEvent and PollDialogEvent.
inline constexpr uint8_t kNoDialogEvent = 126;  // also a typed tilde, which is thereby lost
inline constexpr uint8_t kExtendedKeyEvent = 0;  // its scan code arrives as the next event
inline constexpr uint8_t kBackspaceEvent = 8;
inline constexpr uint8_t kEnterEvent = 13;       // also the left button in a poll
inline constexpr uint8_t kEscEvent = 27;         // also the right button in a poll
inline constexpr uint8_t kMouseRightEvent = 170;
inline constexpr uint8_t kMouseLeftEvent = 171;
inline constexpr uint8_t kMouseDownEvent = 172;
inline constexpr uint8_t kMouseUpEvent = 173;
inline constexpr uint8_t kLeftButtonEvent = 174;
inline constexpr uint8_t kRightButtonEvent = 175;

// What a box covered: the screen's cells and the cursor's place.
struct SavedScreen {
    TextCells cells{};
    uint8_t column = 1, row = 1;
};

struct DialogState {
    // Colours 0..15; a background uses the low three bits.
    int16_t ScreenText = 15;
    int16_t ScreenBackground = 1;
    int16_t DialogText = 15;
    int16_t DialogBackground = 2;
    int16_t ShadowColour = 0;
    int16_t FrameColour = 14;

    std::array<std::string, kMessageLineCount + 1> MessageLines;  // 1..22; [0] unused
    int16_t LineCount = 0;      // the last non-empty line, at least 1 once measured
    int16_t LineWidth = 0;      // the longest of the lines 1..LineCount
    uint8_t CentreLinesFlag = 0;
    int16_t BoxX = 0, BoxY = 0;  // 1-based top-left corner of the box

    // Each saved screen is a block of its own, taken when the box opens and
    // given back when it closes.
    std::array<std::unique_ptr<SavedScreen>, kMostSavedScreens> SavedScreens{};
    int SavedCount = 0;
    // The heap's bytes the saved screens hold, and the most it gives (tests
    // make it small to see a screen that cannot be saved).
    size_t HeapHeld = 0;
    size_t HeapLimit = SIZE_MAX;

    uint8_t EventKey = kNoDialogEvent;
    std::string Answer;          // at most 80 characters
    int16_t MouseX = 0, MouseY = 0;  // driver units
    bool LeftButton = false, RightButton = false;
    bool scanCodeWaiting = false;  // the last key read was the 0 of an extended key
};

DialogState& Dialogs();
// Back to the defaults of program start, without touching the screen (tests).
void ResetDialogs();

// Sets message line n (1..22), cut to 76 characters.
void SetMessageLine(int n, std::string_view text);

// Once at program start: default colours, no saved screens, white text on
// the screen's blue, lines empty, the mouse pointer hidden and read by its
// motion, the screen cleared.
void InitDialogs();
// The whole screen in ScreenText on ScreenBackground, cleared.
void ClearScreen();

// Lines.
void ClearLines();
void CountLines();
void MeasureLines();
void CentreLines();

// Boxes.
void OpenBox(int x, int y);
void DrawBox(int w, int h);
void ShowTextDialog(int x, int y);
// A saved screen whose memory cannot be had ends the program with status
// 203 (a ConsoleHalt).
void SaveScreen();
void RestoreScreen();

// Input.
void PollDialogEvent();
// Discards every key waiting, then as ForgetDialogEvent.
void FlushDialogEvents();
// Discards the scan code of an extended key just read and waits until no
// button is held; keys typed ahead stay.
void ForgetDialogEvent();
uint8_t GetDialogEvent();
void ReadInputLine(std::string& text, int column, int row, int maxLength);
void AskYesNoBox(int x, int y);
void ShowMessageAndWait(int x, int y);
void AskText(int x, int y);

// The text cursor: hidden (start line 0x26) or shown (lines 5 to 6).
void HideCursor();
void ShowCursor();
