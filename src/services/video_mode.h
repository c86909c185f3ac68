// Choosing and setting video modes with their fallbacks, and the palette a
// mode started with.
#pragma once

#include <cstdint>

// Selects `mode` with fallbacks; true when the requested mode (or, for 14,
// its fallback) is in force. Leaves 0 done, 1 fallback used or nothing set,
// 11 refused in Hercules mode, 88 SVGA set-up failed in NumberError.
bool SetVideoMode(int16_t mode);
// Short mode codes of screen files to kit modes; unknown codes pass through.
uint8_t ModeForCode(uint8_t code);
// Puts back the palette saved when the mode was set.
void RestorePalette();
// Saves the palette of the mode now set, for RestorePalette: the standard EGA
// registers in modes 14 and 16, the DAC entries in the VGA and SVGA modes.
void CapturePalette();
// BarTextColor := 0; BarColor := 15, or 255 in the 256-colour modes 19 to 27.
void ResetBarColors();
// Row width in bytes of a `width`-pixel image in the current mode.
int16_t BytesPerRow(int16_t width);
// The spare page for flicker-free redrawing (page 1 or virtual page 63).
void PrepareSavePage();
void ReleaseSavePage();
