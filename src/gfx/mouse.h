// The kit's mouse handling and cursor.
#pragma once

// Number of buttons (3), or 0 when no mouse driver is installed. Puts the
// cursor in the screen's centre, hidden.
int GfxMouseInit();
void GfxMouseRelease();
void GfxMouseVisible(int show);
// Position in pixels of the current mode; buttons bit 0 left, 1 right, 2 middle.
void GfxMousePos(int& x, int& y, int& buttons);
void GfxMouseMove(int x, int y);
