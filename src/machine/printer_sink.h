// The printer destination behind the emulated parallel port: a file that
// printed bytes are appended to, or "|program args", whose standard input
// receives them. The program is started with an argument vector split at
// blanks; no shell ever sees the text, and it inherits no descriptor of
// ours but its standard input.
#pragma once

#include <cstddef>

#include "machine/devices.h"

// Opens p.destination into p.fd; false when there is none or it fails.
bool PrinterSinkOpen(PrinterPort& p);

// Writes all of `data`. A program that stops taking its input does not
// freeze the player: while the pipe is full the host keeps breathing
// (`breathe` is called about every 20 ms), and after `stallMs` without
// progress the write gives up. False when anything was not written.
bool PrinterSinkWrite(PrinterPort& p, const void* data, size_t size, unsigned stallMs, void (*breathe)());

// Closes the sink and gives a piped program a moment to finish its output.
void PrinterSinkClose(PrinterPort& p);
