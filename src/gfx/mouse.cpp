/*
 * Keeps the mouse's position and cursor visibility in the machine, and whether the kit is attached
 * to it in the kit state. GfxMouseInit has to come first: until it attaches the kit,
 * GfxMouseVisible cannot show the cursor. A redraw is requested when the cursor appears, vanishes
 * or moves while visible.
 */
#include "gfx/mouse.h"

#include <algorithm>

#include "gfx/state.h"
#include "machine/machine.h"

int GfxMouseInit() {
    Machine& m = Pc();
    if (!m.mouse.present) return 0;
    Kit().mouseAttached = true;
    m.mouse.x = m.adapter.width / 2;
    m.mouse.y = m.adapter.height / 2;
    m.mouse.cursorVisible = false;
    AdapterTouched(m.adapter);
    return 3;
}

void GfxMouseRelease() {
    Kit().mouseAttached = false;
    if (Pc().mouse.cursorVisible) {
        Pc().mouse.cursorVisible = false;
        AdapterTouched(Pc().adapter);
    }
}

void GfxMouseVisible(int show) {
    Machine& m = Pc();
    bool visible = show != 0 && m.mouse.present && Kit().mouseAttached;
    if (visible == m.mouse.cursorVisible) return;
    m.mouse.cursorVisible = visible;
    AdapterTouched(m.adapter);
}

void GfxMousePos(int& x, int& y, int& buttons) {
    Mouse mouse = MousePoll();
    x = mouse.x;
    y = mouse.y;
    buttons = mouse.present ? mouse.buttons : 0;
}

void GfxMouseMove(int x, int y) {
    Machine& m = Pc();
    if (!m.mouse.present) return;
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires. At
    // width 320, x = 400 ends at 319.
    m.mouse.x = std::clamp(x, 0, std::max(0, m.adapter.width - 1));
    m.mouse.y = std::clamp(y, 0, std::max(0, m.adapter.height - 1));
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}
