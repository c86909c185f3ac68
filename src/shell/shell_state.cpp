#include "shell/shell_state.h"

namespace {
ShellState gShell;
}

ShellState& Shell() { return gShell; }
void ResetShellState() { gShell = ShellState{}; }
