#include "orderform/mouse_driver.h"

#include <algorithm>

#include "machine/machine.h"

namespace {

// The machine keeps the mouse in character cells in the text modes; the
// driver counts 8 units a cell, and reports a position in the cell's units.
constexpr int kUnitsPerCell = 8;

}  // namespace

bool MouseDriverPresent() { return Pc().mouse.present; }

void MouseDriverHidePointer() {
    Machine& m = Pc();
    if (!m.mouse.present || !m.mouse.cursorVisible) return;
    m.mouse.cursorVisible = false;
    AdapterTouched(m.adapter);
}

void MouseDriverRead(int& x, int& y, int& buttons) {
    const Mouse mouse = MousePoll();
    x = mouse.x * kUnitsPerCell;
    y = mouse.y * kUnitsPerCell;
    buttons = mouse.present ? mouse.buttons : 0;
}

void MouseDriverMove(int x, int y) {
    Machine& m = Pc();
    if (!m.mouse.present) return;
    m.mouse.x = std::clamp(x / kUnitsPerCell, 0, std::max(0, m.adapter.width - 1));
    m.mouse.y = std::clamp(y / kUnitsPerCell, 0, std::max(0, m.adapter.height - 1));
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}
