// The player's modes beside playing, chosen by the first word of its
// command line:
//
//   kalder --check [CONFIG]        report what would not work (check_mode.h)
//   kalder --export DIR [CONFIG]   keep the presentation as pictures and a
//                                  web page (export_mode.h)
//
// and the way in of the desktop entry:
//
//   kalder [OPTIONS] --open [FILE] [OPTIONS]
//                                  play FILE from its own folder; without
//                                  FILE, the example presentation installed
//                                  beside the player
#pragma once

#include <optional>
#include <string>
#include <vector>

// The exit status when `argv` asks for --check or --export (which then
// ran), else nothing.
std::optional<int> RunAuthoringMode(int argc, char** argv);

// For "--open [FILE]" among the options: changes to the presentation's
// folder and returns the command line to play it with: the other options,
// then the file's own name. Any other command line comes back as it is, and
// so does this one when the folder cannot be entered (the reason then goes
// to `error`).
std::vector<std::string> OpenInItsFolder(int argc, char** argv, std::string& error);
