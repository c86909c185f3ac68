// The dissolve effect.
#pragma once

// Dissolves the visible screen (page 0, whatever the drawing page) to the
// current colour, a 4 x 4 block at a time in a fixed pseudo-random order, in
// 32 steps with a pause of `delay` milliseconds between steps. Every pixel
// ends in the current colour. Nothing in text modes.
void GfxFadeOut(int delay);
