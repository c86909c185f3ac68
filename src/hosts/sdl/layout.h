// Where the picture goes in the window, and which mode pixel lies under a
// point of the window. Plain arithmetic, kept apart from SDL for tests.
#pragma once

struct PictureRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct LayoutOptions {
    bool squarePixels = false;  // one mode pixel square, not the monitor's 4:3 shape
    bool integerScale = false;  // whole-number scale factors only
};

// The largest rectangle inside an `outW` x `outH` output that shows a
// `picW` x `picH` picture with its shape (4:3 through `pixelAspect`, the
// width over height of one pixel, unless squarePixels), centred with black
// bars. With integerScale each axis grows by a whole factor, the factors
// chosen as close to the shape as whole numbers allow; a window too small
// for even 1 x 1 falls back to free scaling.
PictureRect FitPicture(int outW, int outH, int picW, int picH, double pixelAspect, LayoutOptions options);

// The mode pixel under output point (px, py) when the picture of a
// `modeW` x `modeH` mode fills `rect`; points outside are clamped to the edge.
void OutputToMode(const PictureRect& rect, double px, double py, int modeW, int modeH, int& x, int& y);
