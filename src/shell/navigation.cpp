#include "shell/navigation.h"

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "services/events.h"
#include "services/state.h"
#include "shell/shell_state.h"

namespace {

constexpr uint8_t kLeftKey = 75;
constexpr uint8_t kPgUpKey = 73;
constexpr uint8_t kBackspace = 8;

bool WantsBack() {
    const EventState& e = Events();
    if (e.EventKind == kExtendedKey) return e.KeyCode == kLeftKey || e.KeyCode == kPgUpKey;
    return e.EventKind == kOrdinaryKey && e.KeyCode == kBackspace;
}

}  // namespace

// Until the menu bar arrives, a key or a left click shows the next screen,
// Left, PgUp or Backspace the one before, and Esc or a right click quits;
// Next on the last screen ends the presentation.
void NavigationLoop() {
    ShellState& s = Shell();
    for (;;) {
        if (s.CurrentScreen < 1) s.CurrentScreen = 1;
        if (s.CurrentScreen > s.ScreenCount) s.CurrentScreen = s.ScreenCount;
        SetText(Engine().ScreenFileName, s.ScreenList[s.CurrentScreen], kFileNameLimit);
        ShowScreen("");
        WaitForEvent();
        if (Events().CancelFlag) return;
        if (WantsBack()) {
            if (s.CurrentScreen > 1) --s.CurrentScreen;
        } else if (s.CurrentScreen >= s.ScreenCount) {
            return;
        } else {
            ++s.CurrentScreen;
        }
    }
}
