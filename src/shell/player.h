// The player's main program: start-up, the command line, the presentation
// with its resume file, and the shutdown with the closing banner.
#pragma once

#include <string>
#include <vector>

// Runs the player on its DOS-style arguments (the host is already attached)
// and ends through Shutdown. Returns the exit status: 0, or 1 when the
// screen list or the single screen file named is not there (said in one
// line on standard error; the banner and the wait stay as they were).
int RunPlayer(const std::vector<std::string>& args);

// The first argument names a presentation when, upper-cased, it holds
// ".CFG" after its first character; any other names a single screen file.
bool NamesPresentation(const std::string& upperArg);

// When the screen list `listFile` cannot be used, says why in one line on
// standard error and returns true.
bool ReportUnusableList(const std::string& listFile);

// Reads the screen list of `listFile`, runs the navigation loop and writes
// the resume file; false when the list cannot be used.
bool RunPresentation(const std::string& listFile);

// Replaces "resume" with CurrentScreen in decimal and a line end. A failure
// (a read-only folder, a full disk) is said in one line on standard error.
void WriteResumeFile();

// Text mode, the closing banner unless a screen asked for a quiet exit, and
// the text screen to standard output. From here on a close changes nothing.
void Shutdown();

// What closing the window or a signal does: the resume file when a
// presentation runs, then Shutdown.
void CloseRequested();
