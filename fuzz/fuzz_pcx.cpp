// Shows arbitrary bytes as a PCX picture in a 256-colour, an EGA 16-colour and
// a 4-colour mode, at its own position and at a cursor near an edge:
// nothing may crash, read or write out of bounds, or allocate beyond the
// picture limits, whatever the file claims.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_host.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/picture.h"
#include "gfx/picture_frame.h"
#include "gfx/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost host;
    static const int kModes[] = {19, 13, 4};
    MachineAttachHost(&host);
    GfxReset(MachineOptions{});
    GfxSetMode(kModes[size % 3]);
    host.Start();
    const std::span<const uint8_t> file(data, size);
    try {
        gfx::ShowPcxBytes(file, 0);
        GfxMove(GfxGetMaxX() - 20, -7);
        gfx::ShowPcxBytes(file, kPictureAtCursor | kPictureKeepPalette);
    } catch (const ProgramEnd&) {
        // A decode that ran past the host's budget was abandoned.
    }
    return 0;
}
