// PCX and GIF pictures shown on the current page.
#pragma once

#include <string>

// Flags of GfxShowPcx and GfxShowGif.
constexpr int kPictureKeepPalette = 1;  // keep the current palette
constexpr int kPictureAtCursor = 2;     // upper-left corner at the graphics cursor

// Results of GfxShowPcx and GfxShowGif.
constexpr int kPictureShown = 0;
constexpr int kPictureCannotOpen = 1;
constexpr int kPictureBadFile = 2;  // not a file of that kind, or a read error

// Shows the picture file `name` (a DOS-style name, found without regard to
// letter case) clipped to the screen: at the position the file stores, or at
// the graphics cursor with kPictureAtCursor; with the picture's palette mapped
// onto the mode unless kPictureKeepPalette.
int GfxShowPcx(const std::string& name, int flags);
int GfxShowGif(const std::string& name, int flags);
