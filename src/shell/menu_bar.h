// The menu bar of eight commands along the bottom edge of the screen, drawn
// over the screen without erasing it.
#pragma once

#include <cstdint>

// Shell().MenuChoice values.
enum MenuItem : int16_t {
    kMenuHelp = 1,
    kMenuBack,
    kMenuNext,
    kMenuResume,
    kMenuAuto,
    kMenuGoto,
    kMenuFind,
    kMenuQuit,
};

// Geometry of the bar in the mode in force.
struct MenuBarLayout {
    int itemWidth = 0, halfItem = 0;
    int barTop = 0, textY = 0;
};
MenuBarLayout MenuBarGeometry();

// Draws the bar and lets the viewer choose; returns with AcceptFlag set and
// the command in Shell().MenuChoice, or with CancelFlag set (Esc, right
// click). The highlight starts on MenuChoice.
void MenuBar();
