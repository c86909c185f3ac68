// Saving and restoring screen rectangles in the packed image format.
#include "gfx/image.h"

#include <algorithm>
#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace {

int PixelsPerByte() {
    const ModeInfo* info = Pc().adapter.info;
    return info ? std::max(info->pixelsPerByte, 1) : 1;
}

// Where an image sits and how its bytes are laid out.
struct ImageLayout {
    int64_t left = 0, top = 0;  // screen position of the first pixel
    int rowBytes = 0;
    int height = 0;
    int perByte = 1;            // pixels per byte
    int bits = 8;               // bits per pixel
    size_t bytes = 0;           // bytes of the image that the buffer holds

    int64_t RowPixels() const { return int64_t{rowBytes} * perByte; }
    // Value of pixel p (0 = leftmost) of byte `b`.
    uint8_t Unpack(uint8_t b, int p) const {
        int shift = 8 - bits * (p + 1);
        return static_cast<uint8_t>((b >> shift) & ((1u << bits) - 1));
    }
    uint8_t Pack(uint8_t b, int p, uint8_t v) const {
        int shift = 8 - bits * (p + 1);
        uint8_t m = static_cast<uint8_t>(((1u << bits) - 1) << shift);
        return static_cast<uint8_t>((b & ~m) | ((v << shift) & m));
    }
};

// The layout of an image of `rowBytes` x `height` at the cursor (its
// lower-left corner), holding no more than `bufferSize` bytes; empty sizes
// give no bytes at all.
ImageLayout Layout(size_t bufferSize, int rowBytes, int height) {
    ImageLayout l;
    if (rowBytes <= 0 || height <= 0) return l;
    l.rowBytes = rowBytes;
    l.height = height;
    l.perByte = PixelsPerByte();
    l.bits = 8 / l.perByte;
    l.left = Kit().x;
    l.top = int64_t{Kit().y} - height + 1;
    l.bytes = static_cast<size_t>(std::min<uint64_t>(bufferSize, uint64_t(rowBytes) * uint64_t(height)));
    return l;
}

// Calls f(byteIndex, pixelInByte, x, y) for every pixel of the image that
// the buffer holds and that lies on the canvas; `mirror` reverses each row.
template <class F>
void ForImagePixels(const gfx::Canvas& c, const ImageLayout& l, bool mirror, F f) {
    if (l.bytes == 0) return;
    int64_t rowPixels = l.RowPixels();
    int64_t firstRow = std::max<int64_t>(0, -l.top);
    int64_t lastRow = std::min<int64_t>(l.height - 1, c.height - 1 - l.top);
    for (int64_t r = firstRow; r <= lastRow; ++r) {
        MachineKeepAlive();
        size_t rowStart = static_cast<size_t>(r) * static_cast<size_t>(l.rowBytes);
        if (rowStart >= l.bytes) return;
        int64_t available = std::min<int64_t>(rowPixels, int64_t(l.bytes - rowStart) * l.perByte);
        // Image columns i whose screen x lies on the canvas.
        int64_t lo, hi;
        if (!mirror) {
            lo = -l.left;
            hi = c.width - 1 - l.left;
        } else {  // x = left + rowPixels - 1 - i
            lo = l.left + rowPixels - c.width;
            hi = l.left + rowPixels - 1;
        }
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, available - 1);
        int y = static_cast<int>(l.top + r);
        for (int64_t i = lo; i <= hi; ++i) {
            int64_t x = mirror ? l.left + rowPixels - 1 - i : l.left + i;
            size_t byte = rowStart + static_cast<size_t>(i / l.perByte);
            f(byte, static_cast<int>(i % l.perByte), static_cast<int>(x), y);
        }
    }
}

void Put(std::span<const uint8_t> buffer, int rowBytes, int height, bool mirrored) {
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid()) return;
    ImageLayout l = Layout(buffer.size(), rowBytes, height);
    bool drawn = false;
    ForImagePixels(c, l, mirrored, [&](size_t byte, int p, int x, int y) {
        uint8_t v = l.Unpack(buffer[byte], p);
        if (mirrored && v == 0) return;
        c.Put(x, y, v);
        drawn = true;
    });
    if (drawn) gfx::Touched(c);
}

}  // namespace

long GfxImageSize(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    long perByte = PixelsPerByte();
    long rowBytes = (static_cast<long>(width) + perByte - 1) / perByte;
    return rowBytes * height;
}

void GfxGetImage(std::span<uint8_t> buffer, int rowBytes, int height) {
    ImageLayout l = Layout(buffer.size(), rowBytes, height);
    // Off-screen pixels read as 0: start from a cleared image.
    std::fill_n(buffer.begin(), l.bytes, uint8_t{0});
    gfx::Canvas c = gfx::DrawCanvas();
    if (!c.Valid()) return;
    ForImagePixels(c, l, false, [&](size_t byte, int p, int x, int y) {
        buffer[byte] = l.Pack(buffer[byte], p, c.Get(x, y));
    });
}

void GfxPutImage(std::span<const uint8_t> buffer, int rowBytes, int height) {
    Put(buffer, rowBytes, height, false);
}

void GfxPutImageMirrored(std::span<const uint8_t> buffer, int rowBytes, int height) {
    Put(buffer, rowBytes, height, true);
}
