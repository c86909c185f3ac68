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
//
// A damaged file draws nothing and leaves the palette as it was. A GIF shows
// its first image only; its transparent pixels leave the page as it was, and
// a GIF without any colour table draws its indices in the colours in force.
// The two- and four-colour modes keep their fixed colours: the indices are
// drawn as the adapter keeps them (masked to the mode's colours).
int GfxShowPcx(const std::string& name, int flags);
int GfxShowGif(const std::string& name, int flags);
