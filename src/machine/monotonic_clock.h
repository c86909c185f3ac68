// The system's monotonic clock, which every real-time wait and limit of the
// programs is taken from: it never jumps when the time of day is set.
#pragma once

#include <time.h>

#include <cstdint>

inline uint64_t MonotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

inline uint64_t MonotonicMs() { return MonotonicUs() / 1000u; }
