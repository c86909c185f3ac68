// Text alignment and the drawing state that boxes and the status line put back.
#pragma once

#include <cstdint>

struct DrawState {
    int16_t JustifyX = 0, JustifyY = 0;
    int16_t PointerX = 0, PointerY = 0;
    uint8_t Color = 0;
};

// Alignment of built-in and loaded-font text together (-1, 0, 1 as GfxJustify).
void SetJustify(int16_t x, int16_t y);
void SaveDrawState(DrawState& s);
void RestoreDrawState(const DrawState& s);
