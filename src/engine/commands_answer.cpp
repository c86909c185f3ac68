// Typed answers that lead to another screen.
#include <string_view>

#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/hotspots.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "engine/text.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "services/draw_state.h"
#include "services/events.h"
#include "services/state.h"
#include "services/upper_case.h"
#include "services/video_mode.h"

namespace {

constexpr uint8_t kBackspace = 8;

// Appends `code` when the answer has room and the centred text still fits
// between the screen's edges; surplus keys are dropped silently.
void AppendIfRoom(std::string& answer, uint8_t code, int16_t x, int16_t maxLength) {
    if (static_cast<int>(answer.size()) >= maxLength || answer.size() >= kTypedAnswerLimit) {
        return;
    }
    std::string longer = answer + static_cast<char>(code);
    int w = TextWidth(longer, false);
    if (x + w / 2 <= GfxGetMaxX() && x - w / 2 >= 0) answer = std::move(longer);
}

}  // namespace

std::string AskAnswer(int16_t x, int16_t y, int16_t maxLength) {
    const EngineState& e = Engine();
    ReleaseReadBuffer();
    PrepareSavePage();
    std::string answer;
    GfxCopyPage(0, Display().SavePage);
    SetJustify(0, 0);
    const EventState& ev = Events();
    do {
        do {
            ReadEvent();
        } while (ev.KeyCode == kNoKey);
        // Extended keys arrive as their scan codes and count as characters.
        if (ev.KeyCode > 31) AppendIfRoom(answer, ev.KeyCode, x, maxLength);
        if (ev.KeyCode == kBackspace && !answer.empty()) answer.pop_back();
        // Redrawn over the saved screen, so the centred text never leaves
        // traces of its longer or shorter self.
        GfxCopyPage(Display().SavePage, 0);
        GfxMove(x, y);
        DrawText(answer, e.FontName);
    } while (!ev.AcceptFlag && !ev.CancelFlag);
    ReleaseSavePage();
    RestoreReadBuffer();
    return UpperCase(answer);
}

// "Y" x y length expected, then a font line and a target line. The answer
// is asked at the first "Y" of a file; later groups compare the same answer.
void CommandTypedAnswer(const std::string&) {
    EngineState& e = Engine();
    e.LinePos = 3;
    ReadArgs(3);
    int16_t x = Arg(1), y = Arg(2), length = Arg(3);
    std::string_view rest = e.LinePos <= static_cast<int>(e.ScreenLine.size())
                                ? std::string_view(e.ScreenLine).substr(static_cast<size_t>(e.LinePos) - 1)
                                : std::string_view();
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    std::string expected;
    SetText(expected, rest, kExpectedAnswerLimit);

    ReadScreenLine();
    SetText(e.FontName, e.ScreenLine, kFontNameLimit);
    e.FontLoaded = false;
    if (!e.AnswerAsked) {
        SetText(e.TypedAnswer, AskAnswer(x, y, length), kTypedAnswerLimit);
        e.AnswerAsked = true;
    }
    ReadScreenLine();
    if (!expected.empty() && e.TypedAnswer.find(expected) != std::string::npos) {
        SetText(e.ScreenFileName, e.ScreenLine, kFileNameLimit);
        e.JumpRequested = true;
    }
    e.ScreenLine = kEmptyLine;
}
