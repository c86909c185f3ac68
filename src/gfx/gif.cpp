// GIF pictures, decoded by giflib from the file's bytes in memory.
//
// Only the first image of the file is shown: animations and other stacked
// images show their first frame. The frame keeps its place in the logical
// screen (or its upper-left corner goes to the graphics cursor); the parts
// of the logical screen outside it, and the frame's pixels of the
// transparent index of its Graphic Control Extension, leave the page as it
// was. A frame reaching past the logical screen is cut at its edge, since
// those pixels are no part of the picture. The colours are the frame's own
// table, else the file's global one; a file with neither draws its indices
// with the palette in force.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "gfx/picture.h"
#include "gfx/picture_frame.h"
#include "gfx/state.h"
#include "machine/machine.h"

namespace gfx {

namespace {

// Most pixels one byte of LZW data can stand for: a code of at least 3
// bits names a string of at most 4096 pixels.
constexpr int64_t kMostPixelsPerByte = 4096 * 8 / 3;

struct ByteSource {
    std::span<const uint8_t> bytes;
    size_t pos = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int wanted) {
    auto* source = static_cast<ByteSource*>(gif->UserData);
    if (wanted <= 0) return 0;
    size_t n = std::min(static_cast<size_t>(wanted), source->bytes.size() - source->pos);
    std::memcpy(out, source->bytes.data() + source->pos, n);
    source->pos += n;
    return static_cast<int>(n);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Reads the records before the first image: its transparent index (-1 for
// none) from the last Graphic Control Extension on the way. False when the
// file ends or breaks before an image.
bool FindFirstImage(GifFileType* gif, int& transparent) {
    transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return false;
        if (type == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE) return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
        // block[0] is the length of the block that follows it.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 1) ? block[4] : -1;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
    }
}

PictureColors ColorsOf(const ColorMapObject* map) {
    PictureColors colors;
    if (!map || !map->Colors) return colors;
    colors.count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < colors.count; ++i) {
        const GifColorType& c = map->Colors[i];
        colors.rgb[static_cast<size_t>(i)] = {c.Red, c.Green, c.Blue};
    }
    return colors;
}

// The rows of an interlaced image come in four passes: every 8th row from
// row 0, every 8th from row 4, every 4th from row 2, every 2nd from row 1.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

}  // namespace

int ShowGifBytes(std::span<const uint8_t> file, int flags) {
    ByteSource source{file};
    int error = 0;
    GifHandle gif(DGifOpen(&source, ReadBytes, &error));
    int transparent = -1;
    if (!gif || !FindFirstImage(gif.get(), transparent)) return kPictureBadFile;
    const GifImageDesc& d = gif->Image;
    const int64_t width = d.Width, height = d.Height;
    if (width < 1 || height < 1 || width > kPictureSideLimit || height > kPictureSideLimit ||
        width * height > kPictureAreaLimit || width * height > static_cast<int64_t>(file.size()) * kMostPixelsPerByte)
        return kPictureBadFile;
    const PictureColors colors = ColorsOf(d.ColorMap ? d.ColorMap : gif->SColorMap);

    // The part of the frame inside the logical screen (a screen of no size
    // is taken to be the frame's).
    int64_t shownWidth = gif->SWidth > 0 ? std::clamp<int64_t>(gif->SWidth - d.Left, 0, width) : width;
    int64_t shownHeight = gif->SHeight > 0 ? std::clamp<int64_t>(gif->SHeight - d.Top, 0, height) : height;
    const bool atCursor = flags & kPictureAtCursor;
    PictureFrame frame(shownWidth, shownHeight, atCursor ? Kit().x : d.Left, atCursor ? Kit().y : d.Top);

    std::vector<GifPixelType> row(static_cast<size_t>(width));
    auto readRow = [&](int64_t y) {
        MachineKeepAlive();
        if (DGifGetLine(gif.get(), row.data(), static_cast<int>(width)) == GIF_ERROR) return false;
        frame.TakeRow(y, row.data());
        return true;
    };
    if (d.Interlace) {
        for (int pass = 0; pass < 4; ++pass)
            for (int64_t y = kPassStart[pass]; y < height; y += kPassStep[pass])
                if (!readRow(y)) return kPictureBadFile;
    } else {
        for (int64_t y = 0; y < height; ++y)
            if (!readRow(y)) return kPictureBadFile;
    }
    frame.Show(colors, flags & kPictureKeepPalette, transparent);
    return kPictureShown;
}

}  // namespace gfx

int GfxShowGif(const std::string& name, int flags) {
    std::vector<uint8_t> bytes;
    int status = gfx::ReadPictureFile(name, bytes);
    return status == kPictureShown ? gfx::ShowGifBytes(bytes, flags) : status;
}
