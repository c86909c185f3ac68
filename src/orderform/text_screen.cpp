#include "orderform/text_screen.h"

#include <algorithm>

#include "machine/machine.h"

namespace {

TextConsole gConsole;

constexpr uint8_t kBlink = 0x80;
constexpr int kColourText = 3;
constexpr int kMonochromeText = 7;

TextCell& CellAt(Adapter& a, int column, int row) {
    return a.text[static_cast<size_t>((row - 1) * kTextColumns + (column - 1))];
}

bool OnScreen(int column, int row) {
    return column >= 1 && column <= kTextColumns && row >= 1 && row <= kTextRows;
}

// The cursor may be put anywhere on the screen; a place off it is kept in
// range rather than lost, as the BIOS wraps it.
void PlaceCursor(Adapter& a, int column, int row) {
    a.cursorColumn = std::clamp(column, 1, kTextColumns) - 1;
    a.cursorRow = std::clamp(row, 1, kTextRows) - 1;
    AdapterTouched(a);
}

// A line break at the cursor: the next row's first column, the screen
// scrolled up a row (the new row blank in the text attribute) when the
// cursor is on the last.
void LineBreak(Adapter& a) {
    if (a.cursorRow + 1 < kTextRows) {
        PlaceCursor(a, 1, a.cursorRow + 2);
        return;
    }
    std::copy(a.text.begin() + kTextColumns, a.text.end(), a.text.begin());
    std::fill(a.text.end() - kTextColumns, a.text.end(), TextCell{' ', gConsole.TextAttr});
    PlaceCursor(a, 1, kTextRows);
}

void PutAt(Adapter& a, int column, int row, std::string_view text) {
    for (char c : text) {
        if (OnScreen(column, row)) CellAt(a, column, row) = TextCell{static_cast<uint8_t>(c), gConsole.TextAttr};
        ++column;
    }
    PlaceCursor(a, column, row);
}

void CheckBreak() {
    Machine& m = Pc();
    if (!KeyboardHasBreak(m.keyboard)) return;
    KeyboardClear(m.keyboard);
    Adapter& a = m.adapter;
    PutAt(a, a.cursorColumn + 1, a.cursorRow + 1, "^C");
    LineBreak(a);
    HaltProgram(kHaltBreak);
}

}  // namespace

TextConsole& Console() { return gConsole; }

void HaltProgram(int status) { throw ConsoleHalt{status}; }

void StartTextScreen() {
    Adapter& a = Pc().adapter;
    if (IsTextMode(*a.info)) return;
    if (!AdapterSetMode(a, kColourText)) AdapterSetMode(a, kMonochromeText);
}

void TextColor(int color) {
    uint8_t& attr = gConsole.TextAttr;
    const auto foreground = static_cast<uint8_t>(color > 15 ? (color & 15) | kBlink : color & 15);
    attr = static_cast<uint8_t>((attr & 0x70) | foreground);
}

void TextBackground(int color) {
    uint8_t& attr = gConsole.TextAttr;
    attr = static_cast<uint8_t>((attr & 0x8F) | ((color & 7) << 4));
}

void ClearRect(int left, int top, int right, int bottom) {
    Adapter& a = Pc().adapter;
    for (int row = std::max(top, 1); row <= std::min(bottom, kTextRows); ++row) {
        for (int column = std::max(left, 1); column <= std::min(right, kTextColumns); ++column) {
            CellAt(a, column, row) = TextCell{' ', gConsole.TextAttr};
        }
    }
    PlaceCursor(a, left, top);
}

void WriteAt(int column, int row, std::string_view text) {
    CheckBreak();
    PutAt(Pc().adapter, column, row, text);
}

void GotoXY(int column, int row) { PlaceCursor(Pc().adapter, column, row); }

int WhereX() { return Pc().adapter.cursorColumn + 1; }

int WhereY() { return Pc().adapter.cursorRow + 1; }

bool ConsoleKeyPressed() {
    CheckBreak();
    const bool pressed = KeyPressed();
    CheckBreak();
    return pressed;
}

bool ConsoleKeyArrived() {
    CheckBreak();
    const bool arrived = KeyArrived();
    CheckBreak();
    return arrived;
}

// Waits here rather than in ReadKey, so that a Ctrl-Break pressed during
// the wait is seen before its stroke could be read as a key.
uint8_t ConsoleReadKey() {
    while (!ConsoleKeyPressed()) {
    }
    return ReadKey();
}

void SetCursorShape(uint8_t start, uint8_t end) {
    Adapter& a = Pc().adapter;
    a.cursorStart = start;
    a.cursorEnd = end;
    AdapterTouched(a);
}

void CopyScreenTo(TextCells& cells) { cells = Pc().adapter.text; }

void CopyScreenFrom(const TextCells& cells) {
    Adapter& a = Pc().adapter;
    a.text = cells;
    AdapterTouched(a);
}
