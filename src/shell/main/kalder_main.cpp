// kalder: plays a presentation (a configuration file listing screen files)
// or shows one screen file.
#include "hosts/host_setup.h"
#include "machine/machine.h"
#include "shell/find_listing.h"
#include "shell/player.h"

namespace {

const ProgramInfo kKalderInfo = {
    "kalder",
    "[CONFIG-FILE | SCREEN-FILE] [GOTO-SCREEN]",
    "Plays a presentation made of screen files. With no argument it plays the\n"
    "presentation listed in \"kalder.cfg\" in the current folder. An argument\n"
    "containing \".CFG\" after its first character (any case) names another\n"
    "list; any other argument is one screen file, shown until a key or click.\n"
    "The second argument names the screen shown behind the Goto prompt\n"
    "(default \"goto\").",
    "  H B N R A G F Q    the menu bar's Help, Back, Next, Resume, Auto, Goto,\n"
    "                     Find and Quit (S is Find too, F1 Help)\n"
    "  Left, Right        move the menu bar's highlight\n"
    "  Enter              the highlighted command\n"
    "  left click         the command in the pointer's column\n"
    "  Esc, right click   Quit? (y/n): Y, Enter or a left click quits\n"
    "  key, left click    ends a single screen file's wait\n",
    "  --find PHRASE [CONFIG-FILE | SCREEN-FILE]\n"
    "                     print every line of the screens and their Live Text\n"
    "                     files that holds PHRASE (any case of a to z), one a\n"
    "                     line: screen number, file, line number and text,\n"
    "                     tab-separated; status 0 found, 1 nothing, 2 error\n",
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (AsksForFindList(words)) return RunWithoutWindow(kKalderInfo, [&] { return PrintFindList(words); });
    ProgramSetup setup = SetUpProgram(argc, argv, kKalderInfo);
    if (setup.endStatus) return *setup.endStatus;
    return RunProgram([&] { return RunPlayer(setup.args); }, CloseRequested);
}
