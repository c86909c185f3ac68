// The dissolve effect.
#pragma once

// Dissolves the visible screen to the current colour, a group of pixels at a
// time in a fixed pseudo-random order, pausing `delay` milliseconds between
// steps. Nothing in text modes.
void GfxFadeOut(int delay);
