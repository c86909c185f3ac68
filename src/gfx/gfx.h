// The graphics kit: every drawing, page, palette, image, text, mouse and
// sound operation the programs call, over the emulated adapter. Coordinates
// are pixels of the current mode, origin top-left, y downward; everything
// clips to the screen.
#pragma once

#include "gfx/draw.h"
#include "gfx/fade.h"
#include "gfx/image.h"
#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "gfx/palette.h"
#include "gfx/sound.h"
#include "gfx/state.h"
#include "gfx/text.h"
