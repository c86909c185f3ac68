// Screenshots of the window: the frame as an indexed PNG, under the first
// free name "<name>-<n>.png" (n from 1) in a folder. The picture is written
// to a temporary file in that folder first and then given its name in one
// step that never replaces anything: an existing file, or a symlink planted
// under a name, is left alone and the next number taken.
#pragma once

#include <string>
#include <vector>

#include "machine/frame.h"

// Returns the path written, or "" with `error` set.
std::string SaveScreenshot(const Frame& frame, const std::string& name, const std::string& folder,
                           std::string& error);

// The folders a screenshot may go to, best first: the user's pictures
// folder ($XDG_PICTURES_DIR, else the one named in user-dirs.dirs), then
// ~/Pictures, then the current folder (a presentation's folder may well be
// read-only, so it comes last). Only existing folders are listed.
std::vector<std::string> ScreenshotFolders();

// The file name stem for screenshots of a presentation: "DEMO.CFG" gives
// "DEMO", "art/logo.scr" gives "logo"; characters that are awkward in file
// names become '_'. An empty result falls back to `fallback`.
std::string ScreenshotStem(const std::string& presentation, const std::string& fallback);
