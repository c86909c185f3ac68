// Commands of one line whose work is done by modules still to come:
// reading the line is all they do for now.
#include "engine/commands.h"

// "f", "h", "i", "s", "v", "z": single lines.
void CommandOneLine(const std::string&) {}
