#include "hosts/sdl/layout.h"

#include <algorithm>
#include <cmath>

namespace {

PictureRect Centred(int outW, int outH, int w, int h) {
    return {(outW - w) / 2, (outH - h) / 2, w, h};
}

PictureRect FitFree(int outW, int outH, double shapeW, double shapeH) {
    const double scale = std::min(outW / shapeW, outH / shapeH);
    const int w = std::clamp(static_cast<int>(std::lround(shapeW * scale)), 1, std::max(1, outW));
    const int h = std::clamp(static_cast<int>(std::lround(shapeH * scale)), 1, std::max(1, outH));
    return Centred(outW, outH, w, h);
}

// Whole rows: from the largest factor that fits the height down, the
// first whose picture also fits the width. The width keeps the shape and
// need not be a whole multiple (the sharp scaling spreads it evenly); with
// square pixels (aspect 1) it is the same whole multiple as the height.
bool FitWholeRows(int outW, int outH, int picW, int picH, double pixelAspect, PictureRect& rect) {
    for (int factor = outH / picH; factor >= 1; --factor) {
        const int h = picH * factor;
        const int w = static_cast<int>(std::lround(picW * pixelAspect * factor));
        if (w >= 1 && w <= outW) {
            rect = Centred(outW, outH, w, h);
            return true;
        }
    }
    return false;
}

}  // namespace

PictureRect FitPicture(int outW, int outH, int picW, int picH, double pixelAspect, LayoutOptions options) {
    if (outW <= 0 || outH <= 0 || picW <= 0 || picH <= 0) return {};
    const double aspect = options.squarePixels || pixelAspect <= 0 ? 1.0 : pixelAspect;
    PictureRect rect;
    if (options.scaling == Scaling::Integer &&
        FitWholeRows(outW, outH, picW, picH, aspect, rect)) {
        return rect;
    }
    return FitFree(outW, outH, picW * aspect, picH);
}

void OutputToMode(const PictureRect& rect, double px, double py, int modeW, int modeH, int& x, int& y) {
    if (rect.w <= 0 || rect.h <= 0 || modeW <= 0 || modeH <= 0) {
        x = y = 0;
        return;
    }
    const double fx = std::floor((px - rect.x) * modeW / rect.w);
    const double fy = std::floor((py - rect.y) * modeH / rect.h);
    x = static_cast<int>(std::clamp(fx, 0.0, static_cast<double>(modeW - 1)));
    y = static_cast<int>(std::clamp(fy, 0.0, static_cast<double>(modeH - 1)));
}
