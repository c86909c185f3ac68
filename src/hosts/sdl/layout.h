// Where the picture goes in the window, and which mode pixel lies under a
// point of the window. Plain arithmetic, kept apart from SDL for tests.
#pragma once

#include "hosts/scaling.h"

struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct LayoutOptions {
    bool squarePixels = false;  // one mode pixel square, not the monitor's 4:3 shape
    Scaling scaling = Scaling::Sharp;
};

// The largest rectangle inside an `outW` x `outH` output that shows a
// `picW` x `picH` picture with its shape (4:3 through `pixelAspect`, the
// width over height of one pixel, unless squarePixels), centred with black
// bars. With Scaling::Integer the height is the largest whole multiple of
// `picH` for which the shape still fits, and the width follows the shape
// (with squarePixels both grow by the same whole factor); a window too
// small for even one output row per mode row falls back to the free fit.
PictureRect FitPicture(int outW, int outH, int picW, int picH, double pixelAspect, LayoutOptions options);

// The mode pixel under output point (px, py) when the picture of a
// `modeW` x `modeH` mode fills `rect`; points outside are clamped to the edge.
void OutputToMode(const PictureRect& rect, double px, double py, int modeW, int modeH, int& x, int& y);
