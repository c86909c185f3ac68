#include "services/draw_state.h"

#include "gfx/draw.h"
#include "gfx/text.h"
#include "services/state.h"

void SetJustify(int16_t x, int16_t y) {
    GfxFontJustify(x, y);
    GfxJustify(x, y);
    Display().JustifyX = x;
    Display().JustifyY = y;
}

void SaveDrawState(DrawState& s) {
    const DisplayState& d = Display();
    s.JustifyX = d.JustifyX;
    s.JustifyY = d.JustifyY;
    s.PointerX = d.PointerX;
    s.PointerY = d.PointerY;
    s.Color = static_cast<uint8_t>(GfxGetColor());
}

// The pointer itself is not redrawn; only its position and the graphics
// cursor come back.
void RestoreDrawState(const DrawState& s) {
    DisplayState& d = Display();
    SetJustify(s.JustifyX, s.JustifyY);
    GfxSetColor(s.Color);
    d.PointerX = s.PointerX;
    d.PointerY = s.PointerY;
    GfxMove(d.PointerX, d.PointerY);
}
