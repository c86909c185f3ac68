// The one-line status bar across the top of the screen, for hints and
// prompts. It keeps the band it covers and puts it back when cleared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/draw_state.h"

// A screen rectangle kept in the kit's image format.
struct SavedArea {
    std::vector<uint8_t> pixels;
    int16_t rowBytes = 0, height = 0;
    int16_t x = 0, y = 0;  // lower-left corner
};

// Saves the rectangle whose lower-left corner is (x, y); false when the
// size is empty.
bool SaveArea(SavedArea& area, int x, int y, int width, int height);
// Puts a saved rectangle back and frees it.
void RestoreArea(SavedArea& area);

struct StatusBar {
    SavedArea StatusSave;
    bool StatusSaved = false;
    DrawState StatusState;
};

StatusBar& Status();

// Shows text in the bar, replacing any message there; nothing while
// Shared().StatusAllowed is false.
void StatusMessage(const std::string& text);
// Removes the message and puts back what was under the bar.
void ClearStatus();
// Lets go of the band under a message without drawing it: the screen or
// the video mode it was saved in is being replaced, and putting it back
// later would paste a piece of the old screen over the new one. Every new
// screen and every mode change calls it.
void ForgetStatus();
