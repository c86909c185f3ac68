// The graphics kit's own state: drawing colour, graphics cursor, text
// alignment, box depth, the page drawing goes to, transparency for page
// copies. GfxSetMode starts it fresh.
#pragma once

#include <array>
#include <cstdint>

struct GfxState {
    uint8_t color = 0;
    int x = 0, y = 0;                  // graphics cursor
    int justifyX = -1, justifyY = -1;  // built-in font: -1 left/bottom, 0 centre, 1 right/top
    int fontJustifyX = -1, fontJustifyY = -1;
    int boxDepthY = 1;                 // thickness of the top and bottom edges
    int boxDepthX = 1;                 // thickness of the left and right edges
    int romFontHeight = 8;
    int drawPage = 0;
    std::array<bool, 256> transparent{};
    bool mouseAttached = false;
};

GfxState& Kit();

// Fresh kit state, as a mode change starts it.
void GfxResetState();

struct MachineOptions;
// The machine and the kit as at program start: MachineReset, then the kit
// fresh for the mode in force. Every layer above has a reset that calls
// this one first, so a test, a fuzz run or a benchmark starts from the same
// state as the program.
void GfxReset(const MachineOptions& options);
