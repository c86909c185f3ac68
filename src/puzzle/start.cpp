// Start-up and the game's turns.
#include <cstdio>
#include <cstdlib>

#include "gfx/mode.h"
#include "gfx/mouse.h"
#include "gfx/text.h"
#include "machine/modes.h"
#include "puzzle/own_picture.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_state.h"

namespace {

constexpr int kUsageStatus = 64;

// Adopts the mode on the screen without touching it; the picture stays
// whole around the instructions; then the board is cut and scrambled.
void StartUp(uint32_t seed) {
    PuzzleState& p = Puzzle();
    if (NeedsSvgaSetUp(GfxGetMode())) GfxSvgaInit(1);
    GfxSetMode(-1);
    GfxJustify(0, 0);
    p.MousePresent = GfxMouseInit() > 0;
    p.MouseInitialised = true;
    p.StartMode = GfxGetMode();
    ShowInstructions();
    for (int c = 0; c < kCells; ++c) p.Board[static_cast<size_t>(c)] = static_cast<uint8_t>(c);
    SeedRandom(seed);
    SetUpBoard();
    ShufflePieces();
    p.SelectedCell = 0;
}

// Turns until the board is solved, then only the quit question; the game
// ends when the viewer answers it with yes.
[[noreturn]] void PlayGame() {
    PuzzleState& p = Puzzle();
    do {
        ChoosePiece();
        if (p.EnterPressed) MovePiece();
        if (p.EscPressed) AskQuit();
    } while (!Solved());
    for (;;) {
        WaitForKeyOrButton();
        AskQuit();
    }
}

}  // namespace

bool ParsePuzzleArguments(const std::vector<std::string>& args, PuzzleArguments& parsed, std::string& error) {
    parsed = {};
    size_t i = 0;
    if (args.size() >= 2 && args[0] == "--seed") {
        const std::string& text = args[1];
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
        if (text.empty() || text[0] == '-' || *end != '\0' || value > UINT32_MAX) {
            error = "--seed needs a number from 0 to " + std::to_string(UINT32_MAX) + ", not '" + text + "'";
            return false;
        }
        parsed.seed = static_cast<uint32_t>(value);
        i = 2;
    }
    parsed.rest.assign(args.begin() + static_cast<long>(i), args.end());
    return true;
}

int PuzzleMain(const std::vector<std::string>& args, bool attached) {
    // The room on the heap is the machine's, not the game's.
    const size_t heapLimit = Puzzle().HeapLimit;
    ResetPuzzle();
    Puzzle().HeapLimit = heapLimit;
    PuzzleArguments parsed;
    std::string error;
    if (!ParsePuzzleArguments(args, parsed, error)) {
        std::fprintf(stderr, "puzzle: %s\n", error.c_str());
        return kUsageStatus;
    }
    // The one argument is needed, though its value means nothing to a
    // puzzle started by the player.
    if (parsed.rest.empty()) return kPuzzleQuit;
    if (!attached && !ShowOwnPicture(parsed.rest[0], error)) {
        std::fprintf(stderr, "puzzle: %s\n", error.c_str());
        return 1;
    }
    try {
        StartUp(parsed.seed ? *parsed.seed : TimeOfDaySeed());
        PlayGame();
    } catch (const PuzzleEnd& end) {
        return end.status;
    }
}

void PuzzleClosed() {
    PuzzleState& p = Puzzle();
    if (!p.MouseInitialised) return;
    GfxMouseRelease();
    p.MouseInitialised = false;
}
