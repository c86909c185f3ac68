// The player's main program: start-up, the command line, the presentation
// with its resume file, and the shutdown with the closing banner.
#pragma once

#include <string>
#include <vector>

// Runs the player on its DOS-style arguments (the host is already attached)
// and ends through Shutdown; does not return.
[[noreturn]] void RunPlayer(const std::vector<std::string>& args);

// Reads the screen list of `listFile`, runs the navigation loop and writes
// the resume file; false when the list cannot be used.
bool RunPresentation(const std::string& listFile);

// Writes "resume": CurrentScreen in decimal and a line end. Silent on failure.
void WriteResumeFile();

// Text mode, the closing banner unless a screen asked for a quiet exit, the
// text screen to standard output, exit status 0.
[[noreturn]] void Shutdown();

// What closing the window does: the resume file when a presentation runs,
// then Shutdown.
[[noreturn]] void CloseRequested();
