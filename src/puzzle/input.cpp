// The keyboard through the DOS console, the mouse through the kit, and the
// virtual cursor that both move.
#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "machine/machine.h"
#include "puzzle/puzzle_state.h"

namespace {

constexpr uint8_t kCtrlC = 3;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;
// One arrow key moves the cursor this far: always past the 15 pixels that
// make a step.
constexpr int kArrowStep = 30;
constexpr int kStepThreshold = 15;

// One byte from the console. Ctrl-C or Ctrl-Break there ends the program,
// as DOS ended it, with status 255. Ctrl-Break reads as an extended key
// whose scan code is 0; the scan code of any other extended key is never
// taken for Ctrl-C.
uint8_t ReadConsoleByte() {
    PuzzleState& p = Puzzle();
    const uint8_t byte = ReadKey();
    const bool scanCode = p.ScanCodeNext;
    p.ScanCodeNext = !scanCode && byte == 0;
    if (!scanCode && byte == kCtrlC) EndPuzzle(kPuzzleBreak);
    if (scanCode && byte == kCtrlBreakKey.scan) EndPuzzle(kPuzzleBreak);
    return byte;
}

void MoveCursorByArrow(uint8_t scan) {
    PuzzleState& p = Puzzle();
    switch (scan) {
        case kScanUp: p.CursorY -= kArrowStep; break;
        case kScanDown: p.CursorY += kArrowStep; break;
        case kScanRight: p.CursorX += kArrowStep; break;
        case kScanLeft: p.CursorX -= kArrowStep; break;
        default: break;
    }
}

// Exactly one button counts; any combination sets nothing.
void TakeButtons(int buttons) {
    PuzzleState& p = Puzzle();
    switch (buttons) {
        case kLeftButton:
            p.EnterPressed = true;
            p.LastKey = kEnter;
            break;
        case kRightButton:
            p.EscPressed = true;
            p.LastKey = kEsc;
            break;
        case kMiddleButton:
            p.MiddlePressed = true;
            break;
        default:
            break;
    }
}

int CentreX() { return GfxGetMaxX() / 2; }
int CentreY() { return Puzzle().BoardMaxY / 2; }

bool NearCentre() {
    const PuzzleState& p = Puzzle();
    return p.CursorX >= CentreX() - kStepThreshold && p.CursorX <= CentreX() + kStepThreshold &&
           p.CursorY >= CentreY() - kStepThreshold && p.CursorY <= CentreY() + kStepThreshold;
}

}  // namespace

void PollKeysAndMouse() {
    PuzzleState& p = Puzzle();
    p.EnterPressed = p.EscPressed = p.MiddlePressed = false;
    p.LastKey = kNoKey;
    if (KeyPressed()) {
        p.LastKey = ReadConsoleByte();
        if (p.LastKey == 0) {
            p.LastKey = ReadConsoleByte();
            MoveCursorByArrow(p.LastKey);
        }
        // After an extended key the test is made on its scan code.
        if (p.LastKey == kEnter) p.EnterPressed = true;
        if (p.LastKey == kEsc) p.EscPressed = true;
    } else if (p.MousePresent) {
        int buttons = 0;
        GfxMousePos(p.CursorX, p.CursorY, buttons);
        TakeButtons(buttons);
    }
}

// Waits for the buttons to be let go, then drops the keys typed ahead. The
// keys are taken without waiting: a wait would swallow the next key the
// viewer presses.
void FlushKeysAndButtons() {
    PuzzleState& p = Puzzle();
    while (p.EnterPressed || p.MiddlePressed || p.EscPressed) PollKeysAndMouse();
    while (KeyArrived()) ReadConsoleByte();
    p.LastKey = kNoKey;
}

// Any key, or the left or right button; not the middle one, not movement.
void WaitForKeyOrButton() {
    FlushKeysAndButtons();
    do {
        PollKeysAndMouse();
    } while (Puzzle().LastKey == kNoKey);
}

void WaitForStep() {
    PuzzleState& p = Puzzle();
    p.CursorX = CentreX();
    p.CursorY = CentreY();
    GfxMouseMove(p.CursorX, p.CursorY);
    do {
        PollKeysAndMouse();
    } while (!p.EnterPressed && !p.EscPressed && NearCentre());
}

// At most one cell across and one up or down; never off the board's edge.
void StepSelection() {
    PuzzleState& p = Puzzle();
    int& cell = p.SelectedCell;
    if (p.CursorX > CentreX() + kStepThreshold && (cell + 1) % kBoardColumns != 0) cell += 1;
    if (p.CursorX < CentreX() - kStepThreshold && cell % kBoardColumns != 0) cell -= 1;
    if (p.CursorY > CentreY() + kStepThreshold && cell + kBoardColumns < kCells) cell += kBoardColumns;
    if (p.CursorY < CentreY() - kStepThreshold && cell - kBoardColumns >= 0) cell -= kBoardColumns;
}
