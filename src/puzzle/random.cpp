// The scramble's chance: a linear congruential generator, the same on every
// build, so that a run with a given seed (--seed) scrambles the same way.
#include <time.h>

#include "puzzle/puzzle_state.h"

void SeedRandom(uint32_t seed) { Puzzle().RandomState = seed; }

uint32_t TimeOfDaySeed() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const uint32_t hundredths = static_cast<uint32_t>(now.tv_nsec / 10000000);
    return ((static_cast<uint32_t>(local.tm_hour) * 60 + static_cast<uint32_t>(local.tm_min)) * 60 +
            static_cast<uint32_t>(local.tm_sec)) * 100 + hundredths;
}

int RandomBelow(int n) {
    uint32_t& state = Puzzle().RandomState;
    state = state * 1664525u + 1013904223u;
    // The high bits, scaled: the low bits of such a generator repeat soon.
    return static_cast<int>((static_cast<uint64_t>(state) * static_cast<uint64_t>(n)) >> 32);
}
