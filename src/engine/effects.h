// What the block effects, the animation, the zoom and the wipes share.
// Internal to the engine.
#pragma once

#include <cstdint>

// The last number of "KC", "KV" and "KA", just read: -1 when it was missing
// or not a number, which also means "no transparent colour".
int16_t TransparencyNumber();

// The page that serves as page 1 for scratch copies: the adapter's second
// page, or the display layer's virtual page in modes that have none.
int ScratchPage();

// Marks the colours that transparency number `t` names transparent for the
// next page copy: t >= 16 names its colour; 1 to 15 make colour t - 1
// transparent; 0 and negative numbers none. ClearTransparency undoes it.
void SetTransparency(int t);
void ClearTransparency(int t);

// A block of width x height pixels may be held in memory: neither side is
// empty nor larger than the screen.
bool BlockFits(int width, int height);

// The pause after one step of an effect; `ms` counts as a 16-bit unsigned
// number of milliseconds, as in "D". The window shows the step meanwhile;
// a headless run only lets virtual time pass.
void WaitStep(int16_t ms);

// "KA" with its path lines, from the numbers after the sub-letter.
void AnimateBlock();
// "KZ", from the numbers after the sub-letter.
void ZoomBlock();
