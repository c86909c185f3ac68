/*
 * Holds the single kit state that callers share by reference through Kit().
 */
#include "gfx/state.h"

#include "gfx/font_kgl.h"
#include "gfx/mode.h"
#include "machine/machine.h"

namespace {
GfxState gKit;
}

GfxState& Kit() { return gKit; }

void GfxReset(const MachineOptions& options) {
    MachineReset(options);
    GfxFreeFont(-1);
    GfxSetMode(-1);
}

// Assigns in place, so references already taken from Kit() stay valid.
void GfxResetState() { gKit = GfxState{}; }
