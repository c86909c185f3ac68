// Screenshots of the window: the frame as an indexed PNG in a folder under
// the first free name "<program>-<n>.png" (n from 1). An existing file is
// never overwritten, even when another program takes a name at the same
// moment.
#pragma once

#include <string>

#include "machine/frame.h"

// Returns the path written, or "" with `error` set.
std::string SaveScreenshot(const Frame& frame, const std::string& program, const std::string& folder,
                           std::string& error);
