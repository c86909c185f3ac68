// The screen file interpreter: one command line per call.
#pragma once

#include <string>

// Plays a pending "S" tune (the previous line), reads the next line into
// ScreenLine (an empty line becomes two blanks) and carries it out.
// `searchPhrase` is empty, or the phrase Find is showing (used only by the
// Live Text command). Unknown first characters do nothing.
void InterpretNextCommand(const std::string& searchPhrase);

// True when a line starting with `letter` is a command the interpreter
// carries out ("S" included: its tune plays at the next call).
bool IsCommandLetter(char letter);
