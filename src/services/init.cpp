#include "gfx/mode.h"
#include "services/draw_state.h"
#include "services/init.h"
#include "services/state.h"

void InitServices() {
    // Display and event state start from their defaults: text mode 3 in
    // force, save page 1 not prepared, no pointer shown or arrow drawn, no
    // memory warning yet, no mouse.
    Display() = DisplayState{};
    Events() = EventState{};
    Shared().StatusAllowed = true;
    SetJustify(0, 0);
    GfxInitXms();
    GfxInitEms();
}
