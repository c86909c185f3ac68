// The terminal host: the machine's text screen drawn in the terminal the
// program was started from (see terminal_paint.h), its keys and mouse
// clicks read from it (terminal_input.h), real time. Only for programs that
// keep to the 80 x 25 text screen; a graphics mode shows nothing.
#pragma once

#include <memory>
#include <string>

#include "hosts/host_setup.h"
#include "machine/host.h"

// Takes over the terminal, or returns nullptr with `error` saying why
// (standard input or output is not a terminal). The terminal is given back
// when the host is destroyed, and on every other way out (terminal_mode.h).
std::unique_ptr<Host> OpenTerminalHost(const HostOptions& options, std::string& error);
