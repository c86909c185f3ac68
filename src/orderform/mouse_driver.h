// The mouse driver as a text-mode program calls it directly. Positions are
// in the driver's units: in the 80-column text modes 8 a character cell, so
// the screen is 640 x 200.
#pragma once

// True when a mouse driver is installed.
bool MouseDriverPresent();
// Driver function 2: hides the mouse pointer.
void MouseDriverHidePointer();
// Driver function 3: position and buttons (bit 0 left, bit 1 right).
void MouseDriverRead(int& x, int& y, int& buttons);
// Driver function 4: moves the mouse to (x, y).
void MouseDriverMove(int x, int y);
