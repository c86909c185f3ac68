// The printer destination behind the emulated parallel port: a file that
// printed bytes are appended to, or "|program args", whose standard input
// receives them. The program is started with an argument vector split at
// blanks; no shell ever sees the text.
#pragma once

#include "machine/devices.h"

// Opens p.destination into p.sink; false when there is none or it fails.
bool PrinterSinkOpen(PrinterPort& p);
// Closes the sink and waits for a piped program to finish.
void PrinterSinkClose(PrinterPort& p);
