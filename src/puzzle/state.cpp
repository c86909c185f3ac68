/*
 * Holds the puzzle's one state object, ends a run by throwing a status that PuzzleMain catches,
 * and charges image buffers against the state's heap limit.
 */
#include <algorithm>
#include <new>

#include "gfx/mouse.h"
#include "machine/modes.h"
#include "puzzle/puzzle_state.h"

namespace {

PuzzleState gPuzzle;

}  // namespace

PuzzleState& Puzzle() { return gPuzzle; }

void ResetPuzzle() { gPuzzle = PuzzleState{}; }

void EndPuzzle(int status) {
    // Clearing the flag keeps PuzzleClosed from releasing the mouse again.
    if (gPuzzle.MouseInitialised) {
        GfxMouseRelease();
        gPuzzle.MouseInitialised = false;
    }
    throw PuzzleEnd{status};
}

void AllocateImage(std::vector<uint8_t>& buffer, size_t size) {
    PuzzleState& p = Puzzle();
    if (size > p.HeapLimit - p.HeapHeld) EndPuzzle(kPuzzleNoMemory);
    try {
        buffer.assign(size, 0);
    } catch (const std::bad_alloc&) {
        EndPuzzle(kPuzzleNoMemory);
    }
    p.HeapHeld += size;
}

void FreeImage(std::vector<uint8_t>& buffer) {
    PuzzleState& p = Puzzle();
    // Credits the buffer's current size, so a second call on it subtracts nothing.
    p.HeapHeld -= std::min(p.HeapHeld, buffer.size());
    buffer.clear();
    buffer.shrink_to_fit();
}

int ImageRowBytes(int width) { return width / ModeFacts(Puzzle().StartMode).pixelsPerByte; }
