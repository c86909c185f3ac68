// How the window scales the picture of a mode to its size.
#pragma once

enum class Scaling {
    // Nearest-neighbour by a whole factor, then linear filtering for the
    // rest: even pixels at any size, with at most one blended edge between
    // two of them. The default.
    Sharp,
    // Nearest-neighbour alone: no blended pixel, but at a fractional factor
    // the pixels come out unevenly wide and tall.
    Nearest,
    // Every row the same whole number of output rows (the largest that
    // fits); the width follows the picture's shape through sharp scaling.
    Integer,
};
