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

// Whole factors: for each vertical factor from the largest that fits, the
// horizontal factor nearest the wanted shape; the first pair that fits wins.
bool FitWhole(int outW, int outH, int picW, int picH, double pixelAspect, PictureRect& rect) {
    for (int sy = outH / picH; sy >= 1; --sy) {
        const int sx = std::max(1, static_cast<int>(std::lround(sy * pixelAspect)));
        if (picW * sx <= outW) {
            rect = Centred(outW, outH, picW * sx, picH * sy);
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
    if (options.integerScale && FitWhole(outW, outH, picW, picH, aspect, rect)) return rect;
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
