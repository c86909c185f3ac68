// The dialogs that wait for the viewer: a line of text, yes or no, any key.
#include <algorithm>

#include "orderform/dialogs.h"

namespace {

constexpr int kFirstTyped = 32;
constexpr int kLastTyped = 128;

uint8_t UpCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

// A button is the key it stands for: left Enter, right Esc.
uint8_t ButtonsAsKeys(uint8_t event) {
    if (event == kLeftButtonEvent) return kEnterEvent;
    if (event == kRightButtonEvent) return kEscEvent;
    return event;
}

}  // namespace

// Extended keys type nothing: the 0 they arrive as is not a character, and
// their scan code (Left arrow's is the letter K) is discarded by the next
// GetDialogEvent.
void ReadInputLine(std::string& text, int column, int row, int maxLength) {
    DialogState& d = Dialogs();
    d.EventKey = 0;
    text.clear();
    ShowCursor();
    while (d.EventKey != kEnterEvent && d.EventKey != kEscEvent) {
        GotoXY(column + static_cast<int>(text.size()), row);
        d.EventKey = ButtonsAsKeys(GetDialogEvent());
        if (d.EventKey >= kFirstTyped && d.EventKey <= kLastTyped) {
            if (static_cast<int>(text.size()) < maxLength) text += static_cast<char>(d.EventKey);
        }
        if (d.EventKey == kBackspaceEvent) {
            WriteAt(column, row, std::string(static_cast<size_t>(std::max(maxLength, 0)), ' '));
            if (!text.empty()) text.pop_back();
        }
        WriteAt(column, row, text);
    }
    HideCursor();
}

void AskYesNoBox(int x, int y) {
    DialogState& d = Dialogs();
    FlushDialogEvents();
    ShowTextDialog(x, y);
    do {
        const uint8_t event = GetDialogEvent();
        d.EventKey = event == kLeftButtonEvent ? 'Y' : event == kRightButtonEvent ? 'N' : UpCase(event);
    } while (d.EventKey != 'Y' && d.EventKey != 'N');
    d.Answer = std::string(1, static_cast<char>(d.EventKey));
    RestoreScreen();
}

// Any key, either button or a move of the mouse ends the wait.
void ShowMessageAndWait(int x, int y) {
    DialogState& d = Dialogs();
    FlushDialogEvents();
    ShowTextDialog(x, y);
    d.EventKey = GetDialogEvent();
    RestoreScreen();
}

// The input field is one more line under the caller's lines: a single
// blank that widens nothing. With all 22 lines in use there is no line
// left for it, and the last line serves.
void AskText(int x, int y) {
    DialogState& d = Dialogs();
    MeasureLines();
    if (d.LineCount < kMessageLineCount) SetMessageLine(d.LineCount + 1, " ");
    ShowTextDialog(x, y);
    TextColor(d.DialogText);
    TextBackground(d.DialogBackground);
    std::string text;
    ReadInputLine(text, d.BoxX + 2, d.BoxY + d.LineCount, d.LineWidth);
    d.Answer = text.substr(0, kAnswerLength);
    RestoreScreen();
}
