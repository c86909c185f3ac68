#include <algorithm>
#include <array>
#include <limits>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "machine/machine.h"
#include "services/dialogs.h"
#include "services/events.h"
#include "services/state.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/screen_number.h"
#include "shell/shell_state.h"

namespace {

constexpr std::array<const char*, 7> kDelayQuestion = {
    "This option will display the screens",
    "in order and repeat until any key",
    "is pressed.",
    "",
    "How long to display each screen?",
    "Please type a time in seconds.",
    " ",
};

constexpr int64_t kDefaultSeconds = 15;
constexpr int64_t kStepsPerSecond = 50;
constexpr uint32_t kStepMs = 18;

// One poll: true when the viewer ends the demonstration. Enter, Esc and the
// buttons end it as they are; another key is thrown away with the rest.
bool ViewerStops() {
    ReadEvent();
    const EventState& e = Events();
    if (e.AcceptFlag || e.CancelFlag) return true;
    if (e.KeyCode == kNoKey) return false;
    FlushInput();
    return true;
}

// Each screen stays up for `steps` times 18 ms, with a poll before every
// wait and one at the end (at least one, when there is no pause). The time is kept by the clock, not by counting
// waits: a poll may itself take a moment in a window host that sleeps
// while nothing happens, and those moments must not add up.
bool ShowsUntilStopped(int32_t steps) {
    const uint64_t end = ClockMs() + static_cast<uint64_t>(std::max<int32_t>(steps, 0)) * kStepMs;
    for (;;) {
        if (ViewerStops()) return true;
        const uint64_t now = ClockMs();
        if (now >= end) return false;
        ClockDelay(static_cast<uint32_t>(std::min<uint64_t>(kStepMs, end - now)));
    }
}

}  // namespace

int32_t AutoDelaySteps(const std::string& typed) {
    int64_t seconds = kDefaultSeconds;
    if (!ParseWholeNumber(typed, seconds)) seconds = kDefaultSeconds;
    // A count past 32 bits would wrap negative and show no pause at all;
    // the longest count is some 450 days a screen.
    constexpr int64_t kMost = std::numeric_limits<int32_t>::max() / kStepsPerSecond + 1;
    seconds = std::clamp<int64_t>(seconds, -kMost, kMost);
    return static_cast<int32_t>(std::clamp<int64_t>(seconds * kStepsPerSecond, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void AutoCommand() {
    ShellState& s = Shell();
    Shared().AutoMode = true;
    ClearDialog();
    // By index, so the empty fourth line still takes its row.
    for (size_t i = 0; i < kDelayQuestion.size(); ++i) Dialog().DialogLines[i + 1] = kDelayQuestion[i];
    // The text counts however the entry ended, Enter or Esc.
    InputBox(-1, -1, false);
    const int32_t steps = AutoDelaySteps(Shared().InputText);
    for (;;) {
        // ShowScreen throws away the keys that came meanwhile. The clock is
        // read first so that a window host takes the flush for part of a
        // timed loop and does not nap on it as on an idle wait, which would
        // keep the screen before up some 50 ms longer.
        ClockMs();
        s.CurrentScreen = s.CurrentScreen >= s.ScreenCount ? 1 : static_cast<uint8_t>(s.CurrentScreen + 1);
        SetText(Engine().ScreenFileName, s.ScreenList[s.CurrentScreen], kFileNameLimit);
        ShowScreen("");
        if (ShowsUntilStopped(steps)) break;
    }
    // A click that stopped it may still be held: let it go before the menu
    // bar reads the buttons, or the bar would take it as a choice.
    FlushInput();
    Shared().AutoMode = false;
    s.MenuChoice = kMenuAuto;
}
