// What the viewer sees: the visible page (or the text screen rendered with
// the ROM font) with the mouse cursor on top, as colour indices and the
// screen colour of each index. Hosts present it; snapshots save it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/colors.h"

struct Machine;

struct Frame {
    int width = 0;
    int height = 0;
    int colorCount = 0;            // indices in use: 2, 4, 16 or 256
    std::vector<uint8_t> pixels;   // width * height colour indices
    std::array<Rgb888, 256> colors{};
    double pixelAspect = 1.0;      // width over height of one pixel on a 4:3 monitor
};

void ComposeFrame(const Machine& m, Frame& out);

// The frame as opaque 0xAARRGGBB pixels into `dst`, `pitch` bytes a row: one
// table lookup a pixel.
void FrameToArgb(const Frame& f, void* dst, int pitch);
