/*
 * Turns the speaker on, waits, then silences it.
 */
#include "gfx/sound.h"

#include "machine/machine.h"

void GfxSound(int hz, int ticks) {
    SpeakerTone(hz > 0 ? static_cast<uint32_t>(hz) : 0);
    // Rounds to the nearest millisecond: 1 tick gives 55.
    if (ticks > 0) ClockDelay(static_cast<uint32_t>(ticks * 1000.0 / 18.2 + 0.5));
    SpeakerTone(0);
}
