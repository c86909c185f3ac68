// Pictures and video modes: "H" shows a picture, "m" changes the mode.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/picture.h"
#include "machine/machine.h"
#include "services/dialogs.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

// NumberError after a refused change in the monochrome graphics mode, from
// which only text modes may be chosen; that refusal is not announced.
constexpr int16_t kRefusedInMonochrome = 11;
constexpr uint32_t kTranslationNoticeMs = 2000;

// The substitute mode is already in force; the viewer is told for a moment,
// in a box centred on the screen like every other box.
void AnnounceTranslation() {
    AddDialogLine("Picture requires a video mode not");
    AddDialogLine("supported by this computer.");
    AddDialogLine("Attempting translation...");
    OpenDialog(-1, -1, true);
    ClockDelay(kTranslationNoticeMs);
    CloseDialog();
}

}  // namespace

// "H" c name [x y]: an upper-case letter or a blank at character 2 loads the
// picture's palette, a lower-case y or n keeps the screen's, anything else
// shows nothing.
void CommandPicture(const std::string&) {
    EngineState& e = Engine();
    char c = SubLetter();
    e.ScreenLine = TextFrom(3);
    int16_t x = 0, y = 0;
    std::string name = e.ScreenLine;
    size_t blank = e.ScreenLine.find(' ');
    if (blank != std::string::npos && blank > 0) {
        e.LinePos = static_cast<int>(blank) + 2;
        x = NextNumber();
        y = NextNumber();
        name = e.ScreenLine.substr(0, blank);
    }
    if (c == ' ' || c == 'Y' || c == 'N') ShowPicture(name, true, x, y);
    if (c == 'y' || c == 'n') ShowPicture(name, false, x, y);
    Events().KeyCode = kNoKey;
    e.ScreenLine = kEmptyLine;
}

// "m" n: kit mode n; "mo" n (on a line of more than four characters): the
// author's mode number n from character 5. Mode 40 leaves the mode as it is.
void CommandVideoMode(const std::string&) {
    EngineState& e = Engine();
    bool authorNumber = SubLetter() == 'o' && e.ScreenLine.size() > 4;
    e.LinePos = authorNumber ? 5 : 2;
    int16_t number = NextNumber();
    int16_t mode = authorNumber ? ModeForCode(static_cast<uint8_t>(number & 0xFF)) : number;
    if (!SetVideoMode(mode) && Shared().NumberError != kRefusedInMonochrome) AnnounceTranslation();
}
