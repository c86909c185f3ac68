/*
 * Scales a palette frame to 32-bit pixels in two passes. SharpTaps works out which one or two mode
 * pixels feed each output column and row. Scale then runs mode rows through the column taps into a
 * two-row cache and mixes the cached rows by the row taps. The tap tables outlive a call and are
 * rebuilt only when a size along their axis changes.
 */
#include "hosts/sdl/sharp_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The two weights add up to 256, so a channel's sum stays within 16 bits (255 * 256 is 0xFF00) and
// red and blue can share one multiplication without running into each other. The shift rounds
// down: 0 and 255 at weight 128 give 127.
uint32_t Blend(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * weight) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * weight) >> 8) & 0x00FF00u;
    return 0xFF000000u | redBlue | green;
}

}  // namespace

// Scaling 2 pixels to 3 gives factor 2 and 4 grown pixels; the output centres fall at about 0.17,
// 1.5 and 2.83, so the taps are pixel 0 alone, half of each, and pixel 1 alone.
std::vector<ScaleTap> SharpTaps(int src, int dst) {
    std::vector<ScaleTap> taps(static_cast<size_t>(std::max(dst, 0)));
    if (src <= 0 || dst <= 0) return taps;
    const int factor = dst > src ? (dst + src - 1) / src : 1;
    const double grown = static_cast<double>(src) * factor;
    for (int i = 0; i < dst; ++i) {
        // The centre of output pixel i among the grown pixels, whose centres
        // lie at whole numbers; linear filtering mixes the two around it.
        const double p = std::clamp((i + 0.5) * grown / dst - 0.5, 0.0, grown - 1);
        const int p0 = static_cast<int>(p);
        const int p1 = std::min(p0 + 1, static_cast<int>(grown) - 1);
        const auto weight = static_cast<uint32_t>(std::lround((p - p0) * 256));
        ScaleTap& tap = taps[static_cast<size_t>(i)];
        tap.first = tap.second = p0 / factor;
        if (p1 / factor != tap.first && weight > 0) {
            // A fraction just below 1 rounds to 256, which is the second pixel alone; storing it
            // as such keeps mixed weights within 1 to 255.
            if (weight >= 256) {
                tap.first = tap.second = p1 / factor;
            } else {
                tap.second = p1 / factor;
                tap.weight = weight;
            }
        }
    }
    return taps;
}

void SharpScaler::Scale(const Frame& frame, int w, int h, void* dst, int pitch) {
    if (frame.width <= 0 || frame.height <= 0 || w <= 0 || h <= 0) return;
    if (frame.width != srcW || w != dstW) {
        columns = SharpTaps(frame.width, w);
        for (auto& row : rowCache) row.assign(static_cast<size_t>(w), 0);
    }
    if (frame.height != srcH || h != dstH) rows = SharpTaps(frame.height, h);
    srcW = frame.width;
    srcH = frame.height;
    dstW = w;
    dstH = h;
    // The pixels or the palette may have changed since the last call even at the same size, so
    // cached rows never carry over.
    cachedRow[0] = cachedRow[1] = -1;

    std::array<uint32_t, 256> argb;
    for (size_t i = 0; i < argb.size(); ++i) {
        const Rgb888 c = frame.colors[i];
        argb[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
    }
    // A mode row scaled across, kept while output rows still need it.
    auto scaledRow = [&](int y) -> const uint32_t* {
        for (int slot = 0; slot < 2; ++slot) {
            if (cachedRow[slot] == y) return rowCache[slot].data();
        }
        // Rows are asked for in order, so the older of the two goes.
        const int slot = cachedRow[0] < cachedRow[1] ? 0 : 1;
        const uint8_t* src = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(srcW);
        uint32_t* out = rowCache[slot].data();
        for (int x = 0; x < w; ++x) {
            const ScaleTap& tap = columns[static_cast<size_t>(x)];
            const uint32_t a = argb[src[tap.first]];
            out[x] = tap.weight == 0 ? a : Blend(a, argb[src[tap.second]], tap.weight);
        }
        cachedRow[slot] = y;
        return out;
    };
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(y) * pitch);
        const ScaleTap& tap = rows[static_cast<size_t>(y)];
        const uint32_t* a = scaledRow(tap.first);
        if (tap.weight == 0) {
            std::memcpy(out, a, static_cast<size_t>(w) * sizeof(uint32_t));
            continue;
        }
        // This cannot overwrite the row behind a: tap.second is tap.first + 1 here, and the slot
        // given up is the one with the lower row number.
        const uint32_t* b = scaledRow(tap.second);
        for (int x = 0; x < w; ++x) out[x] = Blend(a[x], b[x], tap.weight);
    }
}
