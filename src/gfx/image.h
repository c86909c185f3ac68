// Images: save and restore screen rectangles, page-to-page copies with
// transparency.
//
// The image format packs `k` pixels per byte, k being the mode's
// BytesPerRow divisor (8 in two-colour CGA and Hercules modes, 4 in CGA
// four-colour modes, 2 in 16-colour and EGA/VGA planar modes, 1 in
// 256-colour modes); a row of `rowBytes` bytes holds rowBytes * k pixels,
// the leftmost in the high bits. An image of `height` rows whose lower-left
// corner is the graphics cursor covers rows cursorY - height + 1 .. cursorY.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Bytes needed for an image of width x height pixels in the current mode:
// height rows of ceil(width / k) bytes, no header; 0 for empty sizes.
long GfxImageSize(int width, int height);
// Pixels outside the screen read as 0; at most buffer.size() bytes are written.
void GfxGetImage(std::span<uint8_t> buffer, int rowBytes, int height);
// Pixels outside the screen are skipped; at most buffer.size() bytes are read.
void GfxPutImage(std::span<const uint8_t> buffer, int rowBytes, int height);
// As GfxPutImage, each row reversed; colour-0 pixels leave the screen as it was.
void GfxPutImageMirrored(std::span<const uint8_t> buffer, int rowBytes, int height);

// Copies the rectangle minX..maxX, minY..maxY (inclusive) of `sourcePage` so
// that its lower-left corner lands on (destX, destY) of `destPage`, skipping
// pixels of transparent colours and pixels that fall off either page.
// Nothing when a page is missing or min > max. Copies within one page behave
// as if made through a buffer.
void GfxCopyRectTransparent(int minX, int maxX, int minY, int maxY, int destX, int destY, int sourcePage,
                            int destPage);
void GfxSetTransparent(int color, bool on);
// Bit c of `mask` marks colour c (0..15) transparent; colours above 15 keep their setting.
void GfxSetTransparentMask(uint16_t mask);
