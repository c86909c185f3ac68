/*
 * Runs the presentation as a loop: clamp the screen number, show that screen, let the menu bar
 * return a command, carry it out. Commands steer the loop through the shared CurrentScreen and
 * MenuChoice, and the latter also decides on the next pass whether the screen is drawn again.
 */
#include "shell/navigation.h"

#include <array>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "services/dialogs.h"
#include "services/events.h"
#include "services/state.h"
#include "shell/commands.h"
#include "shell/menu_bar.h"
#include "shell/shell_state.h"

namespace {

constexpr std::array<const char*, 14> kHelpLines = {
    "              HELP:",
    "Press first letter or use mouse.",
    "",
    "BACK - To view previous screen",
    "NEXT- To view next screen",
    "RESUME - Continue from where you",
    "  left previous session",
    "AUTO - Automatically repeating",
    "  demonstration mode",
    "GOTO - Goto a specific screen",
    "FIND - Automated Index: Search",
    "  for specific word or phrase",
    "QUIT - Exit to DOS",
    "[Esc]=QUIT (or stop Live Text)",
};

// Back on the first screen and Next on the last show that screen again.
void ClampScreen() {
    // The lower bound is applied last, so a ScreenCount of 0 still ends at screen 1.
    ShellState& s = Shell();
    if (s.CurrentScreen > s.ScreenCount) s.CurrentScreen = s.ScreenCount;
    if (s.CurrentScreen < 1) s.CurrentScreen = 1;
}

}  // namespace

void HelpBox() {
    ClearDialog();
    // By index, so the empty third line still takes its row.
    for (size_t i = 0; i < kHelpLines.size(); ++i) Dialog().DialogLines[i + 1] = kHelpLines[i];
    MessageBox(-1, -1, false);
    FlushInput();
}

bool QuitDialog() {
    // Status messages are held off while the question is up, and the former setting is put back
    // afterwards whatever the answer.
    bool statusAllowed = Shared().StatusAllowed;
    Shared().StatusAllowed = false;
    FlushInput();
    ClearDialog();
    AddDialogLine("Quit? (y/n)");
    YesNoBox(-1, -1, false);
    Shared().StatusAllowed = statusAllowed;
    return Events().AcceptFlag;
}

void NavigationLoop() {
    ShellState& s = Shell();
    EventState& e = Events();
    // Starting on Next highlights it in the bar and, being neither Help nor Auto, lets the first
    // pass draw screen 1.
    s.MenuChoice = kMenuNext;
    s.CurrentScreen = 1;
    for (bool done = false; !done;) {
        ClampScreen();
        SetText(Engine().ScreenFileName, s.ScreenList[s.CurrentScreen], kFileNameLimit);
        // After Help the box has put the screen back, and the automatic
        // demonstration leaves its last screen showing.
        if (s.MenuChoice != kMenuHelp && s.MenuChoice != kMenuAuto) ShowScreen("");
        MenuBar();
        // Esc and right click take the same way out as the Quit command, question included.
        if (e.CancelFlag) {
            s.MenuChoice = kMenuQuit;
            e.AcceptFlag = true;
        }
        switch (s.MenuChoice) {
            case kMenuHelp: HelpBox(); break;
            // May step to 0, as Next may step past the end; ClampScreen corrects it before the
            // list is indexed.
            case kMenuBack: --s.CurrentScreen; break;
            case kMenuNext: ++s.CurrentScreen; break;
            case kMenuResume: ResumeCommand(); break;
            case kMenuAuto: AutoCommand(); break;
            case kMenuGoto: GotoCommand(); break;
            case kMenuFind: FindCommand(); break;
            // When the answer is no, the loop goes on: the current screen is shown again with Quit
            // still highlighted.
            case kMenuQuit: done = QuitDialog(); break;
            default: break;
        }
    }
}
