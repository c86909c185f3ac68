// What the benchmarks share: pages of noise, the worst case for any
// conversion that might take shortcuts over runs of one colour.
#pragma once

#include <cstddef>
#include <cstdint>

inline void FillNoise(uint8_t* page, size_t size) {
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        page[i] = static_cast<uint8_t>(x >> 24);
    }
}
