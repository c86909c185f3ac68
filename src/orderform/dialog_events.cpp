// The dialog event reader: keys as they are typed, the mouse buttons as
// Enter and Esc, and the mouse itself as a joystick. Every wait starts with
// the mouse put in the middle of the screen; a move of more than one
// character cell from there, in any direction, is one movement event.
#include "machine/machine.h"
#include "orderform/dialogs.h"
#include "orderform/mouse_driver.h"

namespace {

// The middle of the text screen in driver units, and how far the mouse may
// stray from it before a movement counts.
constexpr int kCentreX = 320;
constexpr int kCentreY = 100;
constexpr int kDeadZone = 8;

constexpr int kLeftBit = 1;
constexpr int kRightBit = 2;

// The movement codes, in the order they are tested: a later one overrides
// an earlier one, so a diagonal move reads as up or down.
void TestMouseMovement(DialogState& d) {
    if (d.MouseX > kCentreX + kDeadZone) d.EventKey = kMouseRightEvent;
    if (d.MouseX < kCentreX - kDeadZone) d.EventKey = kMouseLeftEvent;
    if (d.MouseY > kCentreY + kDeadZone) d.EventKey = kMouseDownEvent;
    if (d.MouseY < kCentreY - kDeadZone) d.EventKey = kMouseUpEvent;
}

}  // namespace

void PollDialogEvent() {
    DialogState& d = Dialogs();
    d.EventKey = kNoDialogEvent;
    if (ConsoleKeyPressed()) {
        // An extended key reads as 0 now and its scan code at the next poll.
        d.EventKey = ConsoleReadKey();
        d.scanCodeWaiting = d.EventKey == kExtendedKeyEvent;
        return;
    }
    if (!MouseDriverPresent()) return;
    int x = 0, y = 0, buttons = 0;
    MouseDriverRead(x, y, buttons);
    d.MouseX = static_cast<int16_t>(x);
    d.MouseY = static_cast<int16_t>(y);
    d.LeftButton = buttons & kLeftBit;
    d.RightButton = buttons & kRightBit;
    if (d.LeftButton) d.EventKey = kEnterEvent;
    if (d.RightButton) d.EventKey = kEscEvent;
}

// Discards the keys typed before a dialog opened, so that nothing answers a
// question the viewer has not seen yet.
void FlushDialogEvents() {
    DialogState& d = Dialogs();
    while (ConsoleKeyArrived()) ConsoleReadKey();
    d.scanCodeWaiting = false;
    ForgetDialogEvent();
}

// Within a dialog, keys typed ahead are the viewer's answer on its way (a
// window or a terminal hands over every key that came during a wait at
// once): they stay. What goes is the rest of the event just read: the scan
// code behind an extended key, and a button still held, which is waited
// out so that the click that ended one dialog does not also answer the
// next.
void ForgetDialogEvent() {
    DialogState& d = Dialogs();
    if (MouseDriverPresent()) {
        while (d.LeftButton || d.RightButton) PollDialogEvent();
    }
    if (d.scanCodeWaiting && ConsoleKeyArrived()) ConsoleReadKey();
    d.scanCodeWaiting = false;
    d.EventKey = kNoDialogEvent;
    d.LeftButton = d.RightButton = false;
}

uint8_t GetDialogEvent() {
    DialogState& d = Dialogs();
    d.MouseX = kCentreX;
    d.MouseY = kCentreY;
    if (MouseDriverPresent()) MouseDriverMove(kCentreX, kCentreY);
    ForgetDialogEvent();
    do {
        PollDialogEvent();
        TestMouseMovement(d);
    } while (d.EventKey == kNoDialogEvent);
    if (d.LeftButton) d.EventKey = kLeftButtonEvent;
    if (d.RightButton) d.EventKey = kRightButtonEvent;
    return d.EventKey;
}
