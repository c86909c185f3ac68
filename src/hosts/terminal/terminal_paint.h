// The 80 x 25 text screen drawn in a terminal: each cell's character from
// code page 437 as UTF-8 (the frames come out as the terminal's own box
// characters), its colours as the terminal's sixteen (bright foregrounds as
// the bright colours, backgrounds from the eight dark ones), and the cursor
// where the text cursor is, shown or hidden as its shape says. Only cells
// that changed since the last paint are written.
#pragma once

#include <array>
#include <string>

#include "machine/adapter.h"

class TerminalPainter {
public:
    // The escape sequences and text that turn what the terminal shows into
    // the adapter's text screen, for a terminal of `columns` x `rows`
    // (what does not fit is left out). "" when nothing changed.
    std::string Paint(const Adapter& a, int columns, int rows);
    // The next paint clears the terminal and draws every cell (after the
    // terminal was resized, or given back for a while).
    void Invalidate() { valid_ = false; }

private:
    std::array<TextCell, kTextColumns * kTextRows> shown_{};
    bool valid_ = false;
    int cursorColumn_ = -1, cursorRow_ = -1;  // where the shown cursor is; -1 hidden
};

// The SGR sequence for a text attribute ("\x1b[0;97;44m").
std::string AttributeSequence(uint8_t attr);
