// Palettes: EGA and CGA palette registers and the VGA colour table.
#pragma once

#include <cstdint>

// EGA modes: palette register `reg` (0..15) := `value` (0..63).
// CGA modes 4 and 5: register 0 selects CGA palette `value` & 1.
// Other modes: nothing.
void GfxPalette(int reg, int value);
// All 16 palette registers at once (EGA modes).
void GfxSetPalettes(const int16_t values[16]);

// DAC entries `first`..`first + count - 1` as RGB triples of 0..63; entries
// beyond 255 are skipped.
void GfxGetDacs(int first, int count, uint8_t* rgb);
void GfxSetDacs(int first, int count, const uint8_t* rgb);

// Redefines colour `color` of the current mode: in 16-colour VGA modes the DAC
// entry its palette register selects, in 256-colour modes that DAC entry.
void GfxSetRgb(int color, int red, int green, int blue);
