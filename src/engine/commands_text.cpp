// "t": text in loadable fonts and Live Text windows.
#include <string>

#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/live_text_name.h"
#include "engine/reader.h"
#include "engine/text.h"
#include "engine/numbers.h"
#include "gfx/draw.h"
#include "livetext/live_text.h"
#include "services/state.h"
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

// What the Live Text viewer needs of the screen: its font and whether
// printing is allowed.
LiveTextScreen ScreenForLiveText() {
    LiveTextScreen screen;
    screen.drawText = [](std::string_view text) { DrawText(text, Engine().FontName); };
    screen.textWidth = [](std::string_view text) { return static_cast<int>(TextWidth(text, true)); };
    screen.lineHeight = [] {
        SetLineHeight();
        return static_cast<int>(Engine().LineHeight);
    };
    screen.printable = Engine().LiveTextPrintable;
    return screen;
}

// A Live Text window in the font of the command, on the file named by the
// next line after its speed number. Status lines are allowed while it is
// open, whatever the screen said.
void LiveText(const std::string& searchPhrase) {
    EngineState& e = Engine();
    const std::string font = ReadPlaceAndFont(4);
    const int16_t x1 = Arg(1), y1 = Arg(2), x2 = Arg(3), y2 = Arg(4);
    DrawText("", font);
    ReadScreenLine();
    e.LinePos = 1;
    const int16_t speed = NextNumber();
    const std::string name = LiveTextFileName(e.ScreenLine);
    const bool statusAllowed = Shared().StatusAllowed;
    Shared().StatusAllowed = true;
    ShowLiveText(x1, y1, x2, y2, name, searchPhrase, static_cast<uint8_t>(speed & 0xFF), ScreenForLiveText());
    Shared().StatusAllowed = statusAllowed;
    e.ScreenLine = kEmptyLine;
}

}  // namespace

//   "ti", "tl": one text line follows, centred or left at x.
//   "te": a block of lines up to "~".   "tv": a Live Text window.
//   "tn", "tp": printing of Live Text off and on.
// Every "t" command frees its font, so the next one reads its file again.
void CommandText(const std::string& searchPhrase) {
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
        LiveText(searchPhrase);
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
