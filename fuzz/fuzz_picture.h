// What the PCX and GIF fuzz targets share: arbitrary bytes shown as a
// picture in a 256-colour, an EGA 16-colour and a 4-colour mode, at the
// file's own position and at a cursor near an edge. Nothing may crash, read
// or write out of bounds, or allocate beyond the picture limits, whatever
// the file claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_host.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/picture.h"
#include "gfx/picture_frame.h"
#include "gfx/state.h"

using PictureDecoder = int (*)(std::span<const uint8_t> file, int flags);

inline int FuzzPicture(const uint8_t* data, size_t size, PictureDecoder show) {
    static FuzzHost host;
    static const int kModes[] = {19, 13, 4};
    MachineAttachHost(&host);
    GfxReset(MachineOptions{});
    GfxSetMode(kModes[size % 3]);
    host.Start();
    const std::span<const uint8_t> file(data, size);
    try {
        show(file, 0);
        GfxMove(GfxGetMaxX() - 20, -7);
        show(file, kPictureAtCursor | kPictureKeepPalette);
    } catch (const ProgramEnd&) {
        // A decode that ran past the host's budget was abandoned.
    }
    return 0;
}
