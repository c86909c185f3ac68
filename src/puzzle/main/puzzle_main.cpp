// puzzle: the picture on the screen of the player that started it (or a
// picture file, started alone) as a puzzle of 8 x 4 pieces.
#include <cstdlib>

#include "hosts/host_setup.h"
#include "machine/attach_channel.h"
#include "puzzle/puzzle.h"

namespace {

constexpr ProgramOption kPuzzleOptions[] = {
    {"--seed", "N", "scramble from N instead of the time of day (for tests)"},
};

const ProgramInfo kPuzzleInfo = {
    "puzzle",
    "PICTURE",
    "Cuts a picture into 8 x 4 pieces, scrambles them and lets you put them\n"
    "back, two pieces at a time. Started by the player (PUZZLE.EXE on a\n"
    "screen), it plays on the picture the screen shows; started alone, on the\n"
    "PCX or GIF file PICTURE. Without an argument it ends at once.",
    "  arrow keys, mouse  move the highlight (or the carried piece) a cell\n"
    "  Enter, left click  pick up the piece; put it down\n"
    "  Esc, right click   put the piece down; Quit? (y/n): Y, Enter or a\n"
    "                     left click quits\n"
    "  Ctrl+C, Ctrl+Break end at once, with status 255\n",
    nullptr,
    kPuzzleOptions,
};

// Without an argument the program ends before anything else happens (no
// window opens). A program started by the player takes its whole command
// line as its own.
bool NothingToPlay(int argc, char** argv) {
    std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args = words;
    if (!std::getenv(kAttachVariable)) {
        HostOptions options;
        std::string error;
        bool help = false, version = false;
        if (!ParseHostOptions(words, options, args, error, help, version, kPuzzleInfo.ownOptions) || help ||
            version) {
            return false;
        }
    }
    PuzzleArguments parsed;
    std::string error;
    return ParsePuzzleArguments(args, parsed, error) && parsed.rest.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (NothingToPlay(argc, argv)) return 0;
    ProgramSetup setup = SetUpProgram(argc, argv, kPuzzleInfo);
    if (setup.endStatus) return *setup.endStatus;
    return RunProgram([&] { return PuzzleMain(setup.args, setup.attached); }, PuzzleClosed);
}
