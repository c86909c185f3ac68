// The window host: the machine's screen in a real window (SDL2), its
// keyboard, mouse and speaker. This header stays free of SDL so that the
// program set-up can offer the window without knowing how it is made.
#pragma once

#include <memory>
#include <string>

#include "hosts/host_setup.h"
#include "machine/host.h"

// Opens the window, or returns nullptr with `error` saying why (no display,
// or one that cannot be opened). `program` names the window and, until a
// presentation is named, the screenshots.
std::unique_ptr<Host> OpenWindowHost(const HostOptions& options, const std::string& program, std::string& error);
