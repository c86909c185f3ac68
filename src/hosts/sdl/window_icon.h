// The window's icon: a small monitor showing a picture, drawn here as
// character art so that it lives in the program and needs no file.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int kIconSize = 32;

// kIconSize x kIconSize pixels, 0xAARRGGBB, row by row.
std::vector<uint32_t> WindowIconPixels();
