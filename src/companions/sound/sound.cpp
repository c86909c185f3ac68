/*
 * Sums the runs' lengths, each rounded down to whole milliseconds.
 */
#include "companions/sound/sound.h"

uint64_t Sound::DurationMs() const {
    uint64_t ms = 0;
    for (const SoundRun& run : runs) {
        if (run.rate > 0) ms += run.Frames() * 1000 / run.rate;
    }
    return ms;
}
