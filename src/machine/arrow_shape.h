// The 12 x 16 arrow that stands for the pointer: drawn by the display layer
// when there is no mouse, and used as the mouse cursor of the kit.
#pragma once

#include <cstdint>

inline constexpr int kArrowWidth = 12;
inline constexpr int kArrowHeight = 16;

// 'K' black (colour 0), 'W' white (colour 15), '.' leaves the pixel.
inline constexpr const char* kArrowRows[kArrowHeight] = {
    "KK..........", "KWK.........", "KWWK........", "KWWWK.......",
    "KWWWWK......", "KWWWWWK.....", "KWWWWWWK....", "KWWWWWWWK...",
    "KWWWWWWWWK..", "KWWWWWWWWWK.", "KWWWWWWWWWWK", "KWWWWWWWKKK.",
    "KWWWWWWWK...", "KWWKKWWWK...", "KWK..KWWK...", "KK....KWK...",
};
