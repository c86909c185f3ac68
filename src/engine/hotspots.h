// The places a screen offers the viewer to choose from, and the typed answer
// that can lead to another screen.
#pragma once

#include <cstdint>
#include <string>

// Waits until the viewer chooses an entry of the hotspot table with the
// pointer or a key; ScreenFileName := its target, JumpRequested := true.
// Never ends without a choice.
void WaitForHotspot();

// The input line of a typed answer: centred on (x, y) in the font FontName,
// at most `maxLength` characters (and never wider than the screen), ended by
// Enter, Esc or a button. Returns the answer in upper case.
std::string AskAnswer(int16_t x, int16_t y, int16_t maxLength);
