/*
 * Holds the one ShellState that Shell() lends out and ShellReset overwrites in place.
 */
#include "shell/shell_state.h"

#include "engine/engine_state.h"
#include "machine/machine.h"

namespace {
ShellState gShell;
}

ShellState& Shell() { return gShell; }
void ShellReset(const MachineOptions& options) {
    EngineReset(options);
    gShell = ShellState{};
}
