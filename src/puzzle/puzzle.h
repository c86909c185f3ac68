// The puzzle program: the picture on the screen cut into 8 x 4 pieces,
// scrambled, and put back by the viewer.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct PuzzleArguments {
    std::optional<uint32_t> seed;  // --seed N: the scramble's seed, else the time of day
    std::vector<std::string> rest;
};

// The program's own arguments: a leading "--seed N", then the rest. False
// with `error` set when the seed is no number.
bool ParsePuzzleArguments(const std::vector<std::string>& args, PuzzleArguments& parsed, std::string& error);

// The program once its host is set up; returns the exit status. `args` are
// its own arguments. Without an argument it ends at once with 0. When
// `attached`, the puzzle is played on the player's screen, whatever it
// shows; otherwise the first argument names the PCX or GIF picture to play
// on, shown in a mode that fits it.
int PuzzleMain(const std::vector<std::string>& args, bool attached);

// Ending by the window's close button or a signal: the kit's mouse
// handler is released, as on every way out.
void PuzzleClosed();

// The mode a picture of `width` x `height` pixels in `colors` colours is
// played in: the smallest of the adapter's modes with enough colours that
// holds it, else the largest of them.
int ModeForPicture(int width, int height, int colors);
