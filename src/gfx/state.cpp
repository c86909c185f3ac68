#include "gfx/state.h"

namespace {
GfxState gKit;
}

GfxState& Kit() { return gKit; }

void GfxResetState() {
    int fontHeight = gKit.romFontHeight;
    gKit = GfxState{};
    gKit.romFontHeight = fontHeight;
}
