// PCX pictures: a 128-byte header, run-length coded scan lines, and for
// 256-colour pictures a palette after the picture data.
//
// Every layout the DOS paint programs wrote is read: 1, 2, 4 or 8 bits per
// pixel in 1 to 4 planes, up to 8 bits of colour index in all. Each scan
// line holds the planes one after another, BytesPerLine bytes each (which
// may be more than the width needs, and odd); a pixel's index takes its
// low bits from the first plane. Runs may cross from one scan line, or
// plane, into the next, so the data is decoded as one stream.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/picture.h"
#include "gfx/picture_frame.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace gfx {

namespace {

constexpr size_t kHeaderBytes = 128;
constexpr size_t kPaletteBytes = 769;  // the marker byte 12, then 256 RGB triples
constexpr uint8_t kPaletteMarker = 12;
constexpr int kVersionWithoutPalette = 3;
constexpr uint8_t kRunFlag = 0xC0;  // a byte with both top bits set repeats the next byte

struct PcxHeader {
    int version = 0;
    int bitsPerPixel = 0;
    int64_t xMin = 0, yMin = 0, width = 0, height = 0;
    int planes = 0;
    int64_t bytesPerLine = 0;
};

int Word(std::span<const uint8_t> f, size_t at) { return f[at] | f[at + 1] << 8; }

// The header holds up to 16 colours and the palette after the data 256:
// 5 to 7 bits of index have no colours anywhere.
bool KnownColorBits(int bits) { return bits <= 4 || bits == 8; }

bool ReadHeader(std::span<const uint8_t> f, PcxHeader& h) {
    if (f.size() < kHeaderBytes || f[0] != 0x0A || f[2] != 1) return false;
    h.version = f[1];
    h.bitsPerPixel = f[3];
    h.xMin = Word(f, 4);
    h.yMin = Word(f, 6);
    h.width = Word(f, 8) - h.xMin + 1;
    h.height = Word(f, 10) - h.yMin + 1;
    h.planes = f[65];
    h.bytesPerLine = Word(f, 66);
    const bool knownVersion = h.version == 0 || (h.version >= 2 && h.version <= 5);
    const bool knownDepth = h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8;
    return knownVersion && knownDepth && h.planes >= 1 && h.planes <= 4 && KnownColorBits(h.bitsPerPixel * h.planes) &&
           h.width >= 1 && h.height >= 1 && h.width <= kPictureSideLimit && h.height <= kPictureSideLimit &&
           h.width * h.height <= kPictureAreaLimit && h.bytesPerLine * 8 >= h.width * h.bitsPerPixel;
}

// The picture's colours, and the end of its scan-line data; false when a
// 256-colour picture lacks its palette.
bool ReadColors(std::span<const uint8_t> f, const PcxHeader& h, PictureColors& colors, size_t& dataEnd) {
    const int bits = h.bitsPerPixel * h.planes;
    dataEnd = f.size();
    if (bits == 8) {
        if (f.size() < kHeaderBytes + kPaletteBytes || f[f.size() - kPaletteBytes] != kPaletteMarker) return false;
        dataEnd = f.size() - kPaletteBytes;
        colors.count = 256;
        for (size_t i = 0; i < 256; ++i) {
            const uint8_t* p = &f[dataEnd + 1 + 3 * i];
            colors.rgb[i] = {p[0], p[1], p[2]};
        }
        return true;
    }
    colors.count = 1 << bits;
    for (size_t i = 0; i < static_cast<size_t>(colors.count); ++i) {
        const uint8_t* p = &f[16 + 3 * i];
        colors.rgb[i] = {p[0], p[1], p[2]};
    }
    if (h.version == kVersionWithoutPalette) {
        // Written without colours: the display's own 16 were meant.
        for (size_t i = 0; i < static_cast<size_t>(colors.count); ++i)
            colors.rgb[i] = ToRgb888(StandardColor(static_cast<int>(i)));
    } else if (bits == 1 && colors.rgb[0] == colors.rgb[1]) {
        // Monochrome pictures often leave the header's colours blank: they
        // are black and white.
        colors.rgb[0] = {0, 0, 0};
        colors.rgb[1] = {255, 255, 255};
    }
    return true;
}

// The run-length coded stream of scan-line bytes.
class RunDecoder {
public:
    explicit RunDecoder(std::span<const uint8_t> data) : data_(data) {}

    // Fills `out` with the next bytes of the stream; false when the data
    // ends first.
    bool Fill(uint8_t* out, size_t size) {
        while (size > 0) {
            if (runLeft_ > 0) {
                size_t n = std::min(runLeft_, size);
                std::memset(out, runValue_, n);
                out += n;
                size -= n;
                runLeft_ -= n;
                continue;
            }
            if (pos_ >= data_.size()) return false;
            uint8_t b = data_[pos_++];
            if ((b & kRunFlag) != kRunFlag) {
                *out++ = b;
                --size;
                continue;
            }
            if (pos_ >= data_.size()) return false;
            runLeft_ = b & ~kRunFlag;
            runValue_ = data_[pos_++];
        }
        return true;
    }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    size_t runLeft_ = 0;
    uint8_t runValue_ = 0;
};

// The colour indices of one scan line of planar or packed pixels.
void GatherIndices(const PcxHeader& h, const uint8_t* line, uint8_t* indices) {
    const int bpp = h.bitsPerPixel;
    const uint8_t mask = static_cast<uint8_t>((1 << bpp) - 1);
    std::memset(indices, 0, static_cast<size_t>(h.width));
    for (int p = 0; p < h.planes; ++p) {
        const uint8_t* plane = line + p * h.bytesPerLine;
        const int shift = p * bpp;
        for (int64_t x = 0; x < h.width; ++x) {
            int64_t bit = x * bpp;
            int v = (plane[bit >> 3] >> (8 - bpp - (bit & 7))) & mask;
            indices[x] = static_cast<uint8_t>(indices[x] | v << shift);
        }
    }
}

}  // namespace

int ShowPcxBytes(std::span<const uint8_t> file, int flags) {
    PcxHeader h;
    PictureColors colors;
    size_t dataEnd = 0;
    if (!ReadHeader(file, h) || !ReadColors(file, h, colors, dataEnd)) return kPictureBadFile;
    const std::span<const uint8_t> data = file.subspan(kHeaderBytes, dataEnd - kHeaderBytes);
    // A run of two bytes gives at most 63: a picture that needs more than
    // that from the data there is is cut short, whatever its header says.
    const int64_t lineBytes = h.bytesPerLine * h.planes;
    const int64_t most = static_cast<int64_t>(data.size() / 2) * 63 + static_cast<int64_t>(data.size() % 2);
    if (lineBytes * h.height > most) return kPictureBadFile;

    const bool atCursor = flags & kPictureAtCursor;
    PictureFrame frame(h.width, h.height, atCursor ? Kit().x : h.xMin, atCursor ? Kit().y : h.yMin);
    RunDecoder runs(data);
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    std::vector<uint8_t> indices(static_cast<size_t>(h.width));
    const bool packedBytes = h.bitsPerPixel == 8;
    for (int64_t y = 0; y < h.height; ++y) {
        MachineKeepAlive();
        if (!runs.Fill(line.data(), line.size())) return kPictureBadFile;
        if (!frame.RowShown(y)) continue;
        if (packedBytes) {
            frame.TakeRow(y, line.data());
        } else {
            GatherIndices(h, line.data(), indices.data());
            frame.TakeRow(y, indices.data());
        }
    }
    frame.Show(colors, flags & kPictureKeepPalette, -1);
    return kPictureShown;
}

}  // namespace gfx

int GfxShowPcx(const std::string& name, int flags) {
    std::vector<uint8_t> bytes;
    int status = gfx::ReadPictureFile(name, bytes);
    return status == kPictureShown ? gfx::ShowPcxBytes(bytes, flags) : status;
}
