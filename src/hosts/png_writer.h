// Indexed PNG files of what the viewer sees: one palette entry per colour
// on screen, one colour index per pixel. Snapshots, screenshots and tests
// read the indices back, so a wrong colour and a wrong palette entry are
// told apart. A pHYs chunk gives the shape of one pixel on a 4:3 monitor, so
// viewers that honour it show the picture as the monitor did.
#pragma once

#include <cstdio>
#include <string>

#include "machine/frame.h"

// Writes `frame` as an 8-bit indexed PNG to `path` (created or replaced).
// On failure returns false with `error` set; a partly written file may stay.
bool WriteIndexedPng(const std::string& path, const Frame& frame, std::string& error);

// The same into an open file, which stays open.
bool WriteIndexedPng(FILE* file, const Frame& frame, std::string& error);
