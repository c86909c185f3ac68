#include "shell/player.h"

#include <cstdio>
#include <cstdlib>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "gfx/draw.h"
#include "machine/machine.h"
#include "services/console.h"
#include "services/events.h"
#include "services/misc.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/video_mode.h"
#include "shell/banner.h"
#include "shell/navigation.h"
#include "shell/screen_list.h"
#include "shell/shell_state.h"

namespace {

constexpr size_t kInputTextLimit = 80;
constexpr int kBannerColumn = 14;
constexpr int kBannerRow = 6;

// The first graphics mode: EGA colour, else CGA, else Hercules. When 16 is
// missing the first call already sets 6 and reports false; the second then
// finds 6 in force and succeeds.
bool SetFirstGraphicsMode() {
    return SetVideoMode(16) || SetVideoMode(6) || SetVideoMode(11);
}

// ".CFG" anywhere after the first character, in any case, names a
// presentation; "x.cfg" and "SHOW.CFG.BAK" do, ".CFG" alone does not.
bool NamesPresentation(const std::string& upperArg) {
    size_t at = upperArg.find(".CFG");
    return at != std::string::npos && at >= 1;
}

void ShowSingleScreen(const std::string& arg) {
    SetText(Engine().ScreenFileName, arg, kFileNameLimit);
    ShowScreen("");
    if (!Engine().SkipFinalWait && Engine().ScreenFileName == arg) WaitForEvent();
}

}  // namespace

void RunPlayer(const std::vector<std::string>& args) {
    Engine().FontName = "DEFAULT";
    Display().BarTextColor = 0;
    Display().BarColor = 15;
    InitServices();
    Engine().QuietExit = false;
    if (!SetFirstGraphicsMode()) Shutdown();
    Shared().AutoMode = false;
    Shared().InputText.clear();
    Engine().KeepScreen = false;
    if (args.size() >= 2) Shell().GotoScreenName = args[1];
    MachineNamePresentation(args.empty() ? "kalder.cfg" : args[0]);

    if (args.empty()) {
        RunPresentation("kalder.cfg");
    } else {
        Shared().InputText = UpperCase(args[0].substr(0, kInputTextLimit));
        if (NamesPresentation(Shared().InputText)) {
            RunPresentation(args[0]);
        } else {
            ShowSingleScreen(args[0]);
        }
    }
    Shutdown();
}

bool RunPresentation(const std::string& listFile) {
    ShellState& s = Shell();
    bool statusAllowed = Shared().StatusAllowed;
    Shared().StatusAllowed = true;
    Shared().AutoMode = false;
    bool ok = ReadScreenList(listFile) && s.ScreenCount > 0;
    if (ok) {
        s.CurrentScreen = 1;
        s.MenuChoice = 3;
        s.PresentationRunning = true;
        NavigationLoop();
        WriteResumeFile();
        s.PresentationRunning = false;
    }
    Shared().StatusAllowed = statusAllowed;
    return ok;
}

void WriteResumeFile() {
    FILE* f = std::fopen("resume", "wb");
    if (!f) return;
    std::fprintf(f, "%u\r\n", static_cast<unsigned>(Shell().CurrentScreen));
    std::fclose(f);
}

void Shutdown() {
    HidePointer();
    SetVideoMode(3);
    ConsoleTextBackground(0);
    if (!Engine().QuietExit) {
        ConsoleTextColor(9);
        for (int i = 0; i < kBannerLines; ++i) {
            ConsoleGotoXY(kBannerColumn, kBannerRow + i);
            ConsoleWrite(ClosingBanner()[static_cast<size_t>(i)]);
        }
    }
    ConsoleGotoXY(1, 24);
    ConsoleTextColor(7);
    // DOS left this text in the console; here it goes to standard output.
    std::fputs(ConsoleScreenText().c_str(), stdout);
    std::fflush(stdout);
    MachineShutdown();
    std::exit(0);
}

void CloseRequested() {
    if (Shell().PresentationRunning) WriteResumeFile();
    Shutdown();
}
