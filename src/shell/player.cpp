#include "shell/player.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "gfx/draw.h"
#include "machine/dos_files.h"
#include "machine/file_replace.h"
#include "machine/machine.h"
#include "engine/run_or_show.h"
#include "services/console.h"
#include "services/dialogs.h"
#include "services/events.h"
#include "services/init.h"
#include "services/upper_case.h"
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

constexpr int kMissingFileStatus = 1;
constexpr const char* kDefaultList = "kalder.cfg";

std::string CurrentFolder() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

// Why a file the viewer named cannot be used, or "" when it can.
std::string WhyUnusable(const std::string& name) {
    struct stat st {};
    if (stat(FindDosFile(name).c_str(), &st) != 0) return "not found";
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    return access(FindDosFile(name).c_str(), R_OK) == 0 ? "" : "cannot be read";
}

// Programs are found along PATH and are not screen files.
bool ReportMissingScreen(const std::string& name) {
    if (EntryKindOf(name) == EntryKind::Program || EntryKindOf(name) == EntryKind::BatchFile) return false;
    size_t end = name.find_last_not_of(' ');
    std::string why = WhyUnusable(end == std::string::npos ? name : name.substr(0, end + 1));
    if (why.empty()) return false;
    std::fprintf(stderr, "kalder: screen file %s %s in %s\n", name.c_str(), why.c_str(), CurrentFolder().c_str());
    return true;
}

void ShowSingleScreen(const std::string& arg) {
    SetText(Engine().ScreenFileName, arg, kFileNameLimit);
    ShowScreen("");
    if (!Engine().SkipFinalWait && Engine().ScreenFileName == arg) WaitForEvent();
}

}  // namespace

// ".CFG" anywhere after the first character, in any case, names a
// presentation; "x.cfg" and "SHOW.CFG.BAK" do, ".CFG" alone does not.
bool NamesPresentation(const std::string& upperArg) {
    size_t at = upperArg.find(".CFG");
    return at != std::string::npos && at >= 1;
}

// The viewer learns why nothing showed; the player still ends as it
// always did, with the banner.
bool ReportUnusableList(const std::string& listFile) {
    std::string why = WhyUnusable(listFile);
    if (why.empty()) return false;
    std::fprintf(stderr, "kalder: no screen list: %s %s in %s\n", listFile.c_str(), why.c_str(),
                 CurrentFolder().c_str());
    return true;
}

int RunPlayer(const std::vector<std::string>& args) {
    Engine().FontName = "DEFAULT";
    Display().BarTextColor = 0;
    Display().BarColor = 15;
    InitServices();
    Engine().QuietExit = false;
    if (!SetFirstGraphicsMode()) {
        Shutdown();
        return 0;
    }
    Shared().AutoMode = false;
    Shared().InputText.clear();
    Engine().KeepScreen = false;
    if (args.size() >= 2) Shell().gotoScreenName = args[1];
    MachineNamePresentation(args.empty() ? kDefaultList : args[0]);

    bool missing = false;
    if (args.empty()) {
        missing = ReportUnusableList(kDefaultList);
        RunPresentation(kDefaultList);
    } else {
        Shared().InputText = UpperCase(args[0].substr(0, kInputTextLimit));
        if (NamesPresentation(Shared().InputText)) {
            missing = ReportUnusableList(args[0]);
            RunPresentation(args[0]);
        } else {
            missing = ReportMissingScreen(args[0]);
            ShowSingleScreen(args[0]);
        }
    }
    Shutdown();
    return missing ? kMissingFileStatus : 0;
}

bool RunPresentation(const std::string& listFile) {
    ShellState& s = Shell();
    bool statusAllowed = Shared().StatusAllowed;
    Shared().StatusAllowed = true;
    Shared().AutoMode = false;
    ClearDialog();
    bool ok = ReadScreenList(listFile) && s.ScreenCount > 0;
    if (ok) {
        s.CurrentScreen = 1;
        s.MenuChoice = 3;
        s.presentationRunning = true;
        NavigationLoop();
        WriteResumeFile();
        s.presentationRunning = false;
    }
    Shared().StatusAllowed = statusAllowed;
    return ok;
}

void WriteResumeFile() {
    std::string line = std::to_string(Shell().CurrentScreen) + "\r\n";
    std::string error;
    if (!ReplaceFile("resume", line, error)) {
        std::fprintf(stderr, "kalder: cannot write the resume file in %s: %s\n", CurrentFolder().c_str(),
                     error.c_str());
    }
}

void Shutdown() {
    MachineStartEnding();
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
}

void CloseRequested() {
    if (Shell().presentationRunning) WriteResumeFile();
    Shutdown();
}
