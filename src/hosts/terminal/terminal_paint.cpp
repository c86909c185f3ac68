#include "hosts/terminal/terminal_paint.h"

#include <algorithm>

#include "machine/cp437.h"

namespace {

// The PC's colour order (blue before green before red) to the terminal's
// (red before green before blue).
constexpr int kTerminalColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string MoveTo(int column, int row) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

std::string AttributeSequence(uint8_t attr) {
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    const int fgCode = fg < 8 ? 30 + kTerminalColor[fg] : 90 + kTerminalColor[fg - 8];
    return "\x1b[0;" + std::to_string(fgCode) + ";" + std::to_string(40 + kTerminalColor[bg]) + "m";
}

std::string TerminalPainter::Paint(const Adapter& a, int columns, int rows) {
    std::string out;
    if (!valid_) out = "\x1b[0m\x1b[2J";
    const int lastColumn = std::min(columns, kTextColumns), lastRow = std::min(rows, kTextRows);
    int atColumn = -1, atRow = -1;
    int attr = -1;
    for (int row = 0; row < lastRow; ++row) {
        for (int column = 0; column < lastColumn; ++column) {
            const size_t i = static_cast<size_t>(row * kTextColumns + column);
            const TextCell& cell = a.text[i];
            if (valid_ && cell == shown_[i]) continue;
            if (atRow != row || atColumn != column) out += MoveTo(column, row);
            if (cell.attr != attr) {
                attr = cell.attr;
                out += AttributeSequence(cell.attr);
            }
            AppendUtf8(out, cell.ch == 0 ? U' ' : Cp437ToUnicode(cell.ch));
            shown_[i] = cell;
            atColumn = column + 1;
            atRow = row;
        }
    }
    const bool cursorShown = TextCursorShown(a) && a.cursorColumn < lastColumn && a.cursorRow < lastRow;
    const int cursorColumn = cursorShown ? a.cursorColumn : -1, cursorRow = cursorShown ? a.cursorRow : -1;
    const bool drew = !out.empty();
    if (drew) out += "\x1b[0m";
    if (drew || !valid_ || cursorColumn != cursorColumn_ || cursorRow != cursorRow_) {
        // Writing moved the terminal's cursor: put it back where the text
        // cursor is, or keep it hidden.
        if (cursorShown) {
            out += MoveTo(cursorColumn, cursorRow) + "\x1b[?25h";
        } else {
            out += "\x1b[?25l";
        }
    }
    if (drew && cursorShown && cursorColumn_ >= 0) {
        // Hide the cursor while drawing, so that it does not run across
        // the screen.
        out = "\x1b[?25l" + out;
    }
    valid_ = true;
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
    return out;
}
