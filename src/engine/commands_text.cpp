// "t": text in loadable fonts and Live Text windows.
#include <string>

#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"
#include "engine/text.h"
#include "gfx/draw.h"
#include "services/draw_state.h"

namespace {

// x, y (and for Live Text two more numbers) from character 3 on; the font
// name is the rest of the line after the last of them, without trailing
// blanks (no file name ends in one).
std::string ReadPlaceAndFont(int numbers) {
    Engine().LinePos = 3;
    ReadArgs(numbers);
    std::string font = TextFrom(Engine().LinePos);
    while (!font.empty() && font.back() == ' ') font.pop_back();
    return font;
}

// One text line centred (horizontal -1: left end) at x, vertically
// centred on y.
void OneLine(int16_t justifyX) {
    const std::string font = ReadPlaceAndFont(2);
    SetJustify(justifyX, 0);
    ReadScreenLine();
    GfxMove(Arg(1), Arg(2));
    DrawText(Engine().ScreenLine, font);
    Engine().ScreenLine = kEmptyLine;
}

// Lines from the top left corner (x, y) down, one line height apart, up to
// a line "~" or the file's end. The first line is placed at y whatever the
// height, since its font may not be loaded yet.
void Block() {
    EngineState& e = Engine();
    const std::string font = ReadPlaceAndFont(2);
    const int x = Arg(1), y = Arg(2);
    SetJustify(-1, 1);
    for (int64_t k = 0;; ++k) {
        SetLineHeight();
        ReadScreenLine();
        GfxMove(x, static_cast<int>(y + e.LineHeight * k));
        if (e.ScreenLine == "~") break;
        DrawText(e.ScreenLine, font);
        if (Reader().BytesLeft <= 0) break;
    }
}

// A Live Text window: makes its font current and reads the line with the
// speed and the file name. The window itself belongs to the Live Text
// viewer, which is not part of the player yet.
void LiveText() {
    const std::string font = ReadPlaceAndFont(4);
    DrawText("", font);
    ReadScreenLine();
    Engine().ScreenLine = kEmptyLine;
}

}  // namespace

//   "ti", "tl": one text line follows, centred or left at x.
//   "te": a block of lines up to "~".   "tv": a Live Text window.
//   "tn", "tp": printing of Live Text off and on.
// Every "t" command frees its font, so the next one reads its file again.
void CommandText(const std::string&) {
    EngineState& e = Engine();
    switch (SubLetter()) {
    case 'i':
        OneLine(0);
        break;
    case 'l':
        OneLine(-1);
        break;
    case 'e':
        Block();
        break;
    case 'v':
        LiveText();
        break;
    case 'n':
        e.LiveTextPrintable = false;
        break;
    case 'p':
        e.LiveTextPrintable = true;
        break;
    default:
        ReadPlaceAndFont(2);
        break;
    }
    ReleaseFonts();
}
