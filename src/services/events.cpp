#include "services/events.h"

#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "machine/machine.h"
#include "machine/modes.h"
#include "services/pointer.h"
#include "services/state.h"

namespace {

struct PointerStep {
    uint8_t code = 0;
    int dx = 0, dy = 0;
};

// Extended keys move the pointer one pixel. Rightward steps move one pixel
// more in the SVGA modes above 23.
constexpr PointerStep kArrowKeySteps[] = {
    {72, 0, -1},   // Up
    {80, 0, 1},    // Down
    {75, -1, 0},   // Left
    {77, 1, 0},    // Right
    {71, -1, -1},  // Home
    {79, -1, 1},   // End
    {73, 1, -1},   // PgUp
    {81, 1, 1},    // PgDn
};

// The digits of the numeric keypad move the pointer in big steps ("5" stays).
constexpr PointerStep kKeypadSteps[] = {
    {'1', -12, 8}, {'2', 0, 8},  {'3', 12, 8},   {'4', -12, 0},
    {'6', 12, 0},  {'7', -12, -8}, {'8', 0, -8}, {'9', 12, -8},
};

template <size_t N>
const PointerStep* FindStep(const PointerStep (&table)[N], uint8_t code) {
    for (const PointerStep& step : table) {
        if (step.code == code) return &step;
    }
    return nullptr;
}

void MovePointerBy(int dx, int dy) {
    DisplayState& d = Display();
    d.PointerX = static_cast<int16_t>(d.PointerX + dx);
    d.PointerY = static_cast<int16_t>(d.PointerY + dy);
}

void TakeKey() {
    DisplayState& d = Display();
    EventState& e = Events();
    e.EventKind = kOrdinaryKey;
    e.KeyCode = ReadKey();
    if (e.KeyCode == 0) {
        e.EventKind = kExtendedKey;
        e.KeyCode = ReadKey();
        if (const PointerStep* step = FindStep(kArrowKeySteps, e.KeyCode)) {
            int boost = step->dx > 0 && NeedsSvgaSetUp(d.VideoMode) ? 1 : 0;
            MovePointerBy(step->dx + boost, step->dy);
        }
    }
    // The test is on the code alone, so an extended key whose scan code is a
    // digit's character code moves the pointer too. The text modes keep the
    // digits for typing.
    if (!IsTextMode(d.VideoMode)) {
        if (const PointerStep* step = FindStep(kKeypadSteps, e.KeyCode)) MovePointerBy(step->dx, step->dy);
    }
    if (e.KeyCode == kEnterKey) e.AcceptFlag = true;
    if (e.KeyCode == kEscKey) e.CancelFlag = true;
}

void TakeMouse() {
    DisplayState& d = Display();
    EventState& e = Events();
    int x = 0, y = 0, buttons = 0;
    GfxMousePos(x, y, buttons);
    d.PointerX = static_cast<int16_t>(x);
    d.PointerY = static_cast<int16_t>(y);
    // Only one button alone counts; chords report nothing.
    switch (buttons) {
        case kLeftButton:
            e.AcceptFlag = true;
            e.KeyCode = kEnterKey;
            break;
        case kRightButton:
            e.CancelFlag = true;
            e.KeyCode = kEscKey;
            break;
        case kMiddleButton: e.MiddleFlag = true; break;
        default: break;
    }
}

void ClampPointer() {
    DisplayState& d = Display();
    if (d.PointerX > GfxGetMaxX()) d.PointerX = static_cast<int16_t>(GfxGetMaxX());
    if (d.PointerY > GfxGetMaxY()) d.PointerY = static_cast<int16_t>(GfxGetMaxY());
    if (d.PointerY < 0) d.PointerY = 0;
    if (d.PointerX < 0) d.PointerX = 0;
}

bool AnyFlag() {
    const EventState& e = Events();
    return e.AcceptFlag || e.MiddleFlag || e.CancelFlag;
}

}  // namespace

void ReadEvent() {
    DisplayState& d = Display();
    EventState& e = Events();
    int16_t oldX = d.PointerX, oldY = d.PointerY;
    e = EventState{};
    if (KeyPressed()) {
        TakeKey();
    } else if (d.MouseButtons > 0) {
        TakeMouse();
    }
    ClampPointer();
    if (d.PointerX != oldX || d.PointerY != oldY) MovePointer();
}

void FlushInput() {
    // Waits for held buttons to be released; queued Enter and Esc keys are
    // swallowed one by one on the way. Keys are discarded as far as they
    // have come, without waiting for more.
    while (AnyFlag()) ReadEvent();
    while (KeyArrived()) ReadKey();
    Events().KeyCode = kNoKey;
}

void WaitForEvent() {
    FlushInput();
    do {
        ReadEvent();
    } while (Events().KeyCode == kNoKey);
}
