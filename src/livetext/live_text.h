// Live Text: a text file shown in a rectangle of the current screen, which
// the viewer moves through line by line, page by page, with the mouse and by
// automatic scrolling, until Esc or the right button leaves it.
//
// The viewer sits beside the screen engine, under it: the engine's "tv"
// command calls ShowLiveText and hands over what the viewer needs of the
// screen (its font and whether printing is allowed) in a LiveTextScreen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct LiveTextScreen {
    // Draws text at the graphics cursor in the screen's font, loading the
    // font when needed.
    std::function<void(std::string_view)> drawText;
    // Width of text in the screen's font, the built-in font counting 8
    // pixels a character.
    std::function<int(std::string_view)> textWidth;
    // Line height of the screen's font (once drawText has loaded it).
    std::function<int()> lineHeight;
    // The screen allows a paper copy of its Live Text.
    bool printable = true;
};

// Shows the file `fileName` in the window (x1, y1)-(x2, y2) and runs the
// viewer until it is left; the last page stays on the screen. `speed` 10
// and above shows status lines and has 10 taken off; 1 to 9 starts
// autoscrolling at that speed. `startPhrase` opens the window on the first
// line that holds it. An empty name returns at once; a file that cannot be
// opened sets Shared().NumberError to 1 and returns without drawing.
void ShowLiveText(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& fileName,
                  const std::string& startPhrase, uint8_t speed, const LiveTextScreen& screen);
