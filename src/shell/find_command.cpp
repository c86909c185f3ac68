// Find: the viewer types a word or phrase, and the player reads every
// screen of the list from the first, with the Live Text files they show,
// and shows each screen that holds it, one hit a screen, until the viewer
// stops or the list ends.
#include <string>

#include "engine/engine_state.h"
#include "engine/live_text_name.h"
#include "engine/reader.h"
#include "engine/screen.h"
#include "gfx/mode.h"
#include "services/dialogs.h"
#include "services/events.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "services/upper_case.h"
#include "shell/commands.h"
#include "shell/find_command.h"
#include "shell/find_rules.h"
#include "shell/live_text_scan.h"
#include "shell/shell_state.h"

// The screen is blank while the search reads; only its progress shows.
void ShowProgress() {
    const ShellState& s = Shell();
    // The band under the last message belongs to a screen now erased: put
    // back later, it would paste a strip of that screen over this one.
    ForgetStatus();
    GfxErase();
    StatusMessage(std::to_string(FindPercent(s.CurrentScreen, s.ScreenCount)) + " %");
}

void ShowHit(const std::string& phrase) {
    Shared().StopSearch = false;
    ForgetStatus();
    ShowScreen(phrase);
    StatusMessage("[Enter] to continue, [Esc] to quit");
    if (phrase.empty()) WaitForEvent();
}

void SearchScreen(const std::string& phrase) {
    EngineState& e = Engine();
    OpenScreenFile();
    while (Reader().BytesLeft > 0) {
        ReadScreenLine();
        // A window shows the file named on the line after its command (the
        // command line itself ends with the window's font). When that file
        // does not hold the phrase, the naming line is searched like any.
        if (IsLiveTextCommand(e.ScreenLine)) {
            if (Reader().BytesLeft <= 0) break;
            ReadScreenLine();
            if (LiveTextFileHolds(LiveTextFileName(e.ScreenLine), phrase)) {
                CloseScreenFile();
                // The viewer has read the text in the window: no wait here.
                ShowHit(phrase);
                return;
            }
        }
        if (ScreenLineHolds(e.ScreenLine, phrase)) {
            // Showing the screen reads its file anew: the rest of this one
            // is not searched, and a screen is shown once however many
            // lines hold the phrase.
            CloseScreenFile();
            ShowHit("");
            const EventState& ev = Events();
            if (ev.CancelFlag || ev.KeyCode == kEscKey) Shared().StopSearch = true;
            return;
        }
    }
    CloseScreenFile();
}

void FindCommand() {
    ShellState& s = Shell();
    ClearDialog();
    AddDialogLine("What are you looking for?");
    InputBox(-1, -1, false);
    // Nothing typed, or the entry abandoned: nothing changes.
    if (Shared().InputText.empty() || Events().KeyCode == kEscKey) return;
    Shared().StopSearch = false;
    Shared().InputText = UpperCase(Shared().InputText);
    // Kept apart: a screen shown at a hit may ask for input of its own,
    // which must not change what is searched for next.
    const std::string phrase = Shared().InputText;
    for (int screen = 1; screen <= s.ScreenCount; ++screen) {
        s.CurrentScreen = static_cast<uint8_t>(screen);
        const std::string& entry = s.ScreenList[static_cast<size_t>(screen)];
        if (FindSkipsEntry(entry)) continue;
        SetText(Engine().ScreenFileName, entry, kFileNameLimit);
        ShowProgress();
        SearchScreen(phrase);
        // The viewer stopped at a hit, or its screen asked for a video mode
        // that cannot be set: the hit's screen stays current.
        if (Shared().StopSearch) {
            Shared().StopSearch = false;
            FlushInput();
            ClearStatus();
            return;
        }
    }
    ClearStatus();
    FlushInput();
    ClearDialog();
    AddDialogLine("Nothing found.");
    AddDialogLine("Press any key.");
    MessageBox(-1, -1, false);
    s.CurrentScreen = s.ScreenCount;
}
