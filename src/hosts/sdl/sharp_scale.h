// Sharp scaling of a frame to any output size, on the CPU: each mode pixel
// grows by a whole factor with nearest-neighbour, then linear filtering
// takes it to the output size. The whole factor is the smallest that covers
// the output (2 for a factor of 1.5), so the linear step only ever shrinks:
// every edge between two mode pixels is at most one output pixel wide, and
// every mode pixel covers its share of the output evenly, within a fraction
// of a pixel (nearest-neighbour alone makes them a whole pixel uneven).
// Growing by the factor below and filtering up instead would blur a 1.5x
// picture over two or three output pixels per edge.
//
// Kept free of SDL: the window uploads the result; tests read it directly.
#pragma once

#include <cstdint>
#include <vector>

#include "machine/frame.h"

// One output pixel along one axis: the mode pixels it takes its colour
// from, and how much of the second one, in 256ths.
struct ScaleTap {
    int first = 0;
    int second = 0;
    uint32_t weight = 0;  // 0: the first alone
};

// The taps for scaling `src` pixels to `dst` (both at least 1).
std::vector<ScaleTap> SharpTaps(int src, int dst);

// Scales frames; keeps its tables and scratch rows between frames of the
// same size.
struct SharpScaler {
    // Writes `frame` scaled to `w` x `h` as opaque 0xAARRGGBB pixels into
    // `dst`, `pitch` bytes a row.
    void Scale(const Frame& frame, int w, int h, void* dst, int pitch);

    int srcW = 0, srcH = 0, dstW = 0, dstH = 0;
    std::vector<ScaleTap> columns, rows;
    std::vector<uint32_t> rowCache[2];  // two mode rows scaled across
    int cachedRow[2] = {-1, -1};
};
