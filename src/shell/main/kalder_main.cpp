// kalder: plays a presentation (a configuration file listing screen files)
// or shows one screen file.
#include <cstdio>

#include "authoring/authoring_modes.h"
#include "hosts/host_setup.h"
#include "machine/machine.h"
#include "shell/find_listing.h"
#include "shell/player.h"

namespace {

// The fields are filled by position, so the texts must stay in the order ProgramInfo declares
// them. Neighbouring literals join into one text, and only a comma starts the next field. Both the
// phrase listing and the player are handed this same record.
const ProgramInfo kKalderInfo = {
    "kalder",
    "[CONFIG-FILE | SCREEN-FILE] [GOTO-SCREEN]",
    "Plays a presentation made of screen files. With no argument it plays the\n"
    "presentation listed in \"kalder.cfg\" in the current folder. An argument\n"
    "containing \".CFG\" after its first character (any case) names another\n"
    "list; any other argument is one screen file, shown until a key or click.\n"
    "The second argument names the screen shown behind the Goto prompt\n"
    "(default \"goto\").\n"
    "\n"
    "  kalder --check [CONFIG]       report what in the presentation would not\n"
    "                                work, as FILE:LINE: message (status 65)\n"
    "  kalder --export DIR [CONFIG]  write every screen as a PNG, the Live Text\n"
    "                                files as text, and an index.html to DIR\n"
    "  kalder --open [FILE]          play FILE from its own folder (without\n"
    "                                FILE, the example presentation)",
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

// Tries the ways to run in a fixed order: the phrase listing, then the authoring modes, then the
// player. The first that applies supplies the exit status, so the later ones never see its words.
int main(int argc, char** argv) {
    // Drops the program name; with argc 0 both ends of the range are argv, which gives an empty
    // list instead of a range running backwards.
    const std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (AsksForFindList(given)) return RunWithoutWindow(kKalderInfo, [&] { return PrintFindList(given); });
    if (std::optional<int> status = RunAuthoringMode(argc, argv)) return *status;
    std::string error;
    std::vector<std::string> words = OpenInItsFolder(argc, argv, error);
    if (!error.empty()) {
        std::fprintf(stderr, "kalder: %s\n", error.c_str());
        return 66;
    }
    // These pointers lead into the strings of words, so words must stay alive and unchanged while
    // they are in use; adding a word could move the strings and leave the pointers dangling.
    std::vector<char*> wordPointers;
    for (std::string& word : words) wordPointers.push_back(word.data());
    ProgramSetup setup = SetUpProgram(static_cast<int>(wordPointers.size()), wordPointers.data(), kKalderInfo);
    // A set endStatus means the run is already over, so the player must not be started.
    if (setup.endStatus) return *setup.endStatus;
    return RunProgram([&] { return RunPlayer(setup.args); }, CloseRequested);
}
