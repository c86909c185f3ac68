/*
 * Emulates a text console on the adapter's cell array. ConsoleWrite takes bytes one at a time:
 * control codes move the adapter's cursor, and other bytes are stored with the current attribute,
 * wrapping and scrolling as needed. The colour setters edit that shared attribute, so they affect
 * later writes and the row blanked by a scroll, not cells already written. ConsoleScreenText reads
 * the same cells back without changing them.
 */
#include "services/console.h"

#include <algorithm>

#include "machine/cp437.h"
#include "machine/machine.h"
#include "services/state.h"

namespace {

constexpr uint8_t kBlink = 0x80;

TextCell& CellAt(Adapter& a, int column, int row) {
    return a.text[static_cast<size_t>(row * kTextColumns + column)];
}

// Moves every row up by one and blanks the bottom row in the current colours.
void ScrollUp(Adapter& a) {
    // The ranges overlap, but copying forwards is sound because the destination starts before the
    // source.
    std::copy(a.text.begin() + kTextColumns, a.text.end(), a.text.begin());
    for (int column = 0; column < kTextColumns; ++column) {
        CellAt(a, column, kTextRows - 1) = TextCell{' ', Display().consoleAttr};
    }
}

void LineFeed(Adapter& a) {
    if (++a.cursorRow < kTextRows) return;
    ScrollUp(a);
    a.cursorRow = kTextRows - 1;
}

void PutCharacter(Adapter& a, uint8_t ch) {
    CellAt(a, a.cursorColumn, a.cursorRow) = TextCell{ch, Display().consoleAttr};
    // The wrap happens at once, so a character in the last cell of the bottom row scrolls the
    // screen immediately.
    if (++a.cursorColumn < kTextColumns) return;
    a.cursorColumn = 0;
    LineFeed(a);
}

bool IsBlank(const TextCell& cell) { return cell.ch == ' ' || cell.ch == 0; }

}  // namespace

void ConsoleTextColor(int color) {
    uint8_t& attr = Display().consoleAttr;
    // Colour 20, for example, gives 4 with the blink bit, 0x84.
    uint8_t foreground = static_cast<uint8_t>(color > 15 ? (color & 15) | kBlink : color & 15);
    // Mask 0x70 keeps the background and drops the old blink bit, so a colour up to 15 ends
    // blinking.
    attr = static_cast<uint8_t>((attr & 0x70) | foreground);
}

void ConsoleTextBackground(int color) {
    uint8_t& attr = Display().consoleAttr;
    // Mask 0x8F keeps blink and foreground.
    attr = static_cast<uint8_t>((attr & 0x8F) | ((color & 7) << 4));
}

void ConsoleGotoXY(int column, int row) {
    if (column < 1 || column > kTextColumns || row < 1 || row > kTextRows) return;
    Adapter& a = Pc().adapter;
    a.cursorColumn = column - 1;
    a.cursorRow = row - 1;
}

void ConsoleWrite(std::string_view text) {
    Adapter& a = Pc().adapter;
    // The cursor may have been left anywhere by others; keep writes on the screen.
    a.cursorColumn = std::clamp(a.cursorColumn, 0, kTextColumns - 1);
    a.cursorRow = std::clamp(a.cursorRow, 0, kTextRows - 1);
    for (char c : text) {
        uint8_t ch = static_cast<uint8_t>(c);
        switch (ch) {
            case 7: break;
            case 8:
                if (a.cursorColumn > 0) --a.cursorColumn;
                break;
            // Keeps the column; going back to the left edge takes a 13 as well.
            case 10: LineFeed(a); break;
            case 13: a.cursorColumn = 0; break;
            default: PutCharacter(a, ch); break;
        }
    }
    AdapterTouched(a);
}

std::string ConsoleScreenText() {
    const Adapter& a = Pc().adapter;
    std::string out;
    std::string pendingBlankRows;
    for (int row = 0; row < kTextRows; ++row) {
        int end = kTextColumns;
        while (end > 0 && IsBlank(a.text[static_cast<size_t>(row * kTextColumns + end - 1)])) --end;
        if (end == 0) {
            pendingBlankRows += '\n';  // kept only if a written row follows
            continue;
        }
        std::string bytes;
        for (int column = 0; column < end; ++column) {
            bytes += static_cast<char>(a.text[static_cast<size_t>(row * kTextColumns + column)].ch);
        }
        out += pendingBlankRows;
        pendingBlankRows.clear();
        out += Cp437ToUtf8(bytes);
        out += '\n';
    }
    return out;
}
