/*
 * Places the drawing cursor first, because the picture is drawn from there, then picks the GIF or
 * PCX loader by name and stores its status.
 */
#include "engine/picture.h"

#include "engine/engine_state.h"
#include "gfx/draw.h"
#include "gfx/picture.h"
#include "services/upper_case.h"

void ShowPicture(const std::string& name, bool usePalette, int16_t x, int16_t y) {
    std::string upper = UpperCase(name);
    GfxMove(x, y);
    int flags = kPictureAtCursor | (usePalette ? 0 : kPictureKeepPalette);
    int status = upper.find(".GIF") != std::string::npos ? GfxShowGif(upper, flags) : GfxShowPcx(upper, flags);
    Engine().PictureStatus = static_cast<uint8_t>(status);
}
