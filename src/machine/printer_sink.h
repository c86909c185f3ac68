// The printer destination behind the emulated parallel port: a file that
// printed bytes are appended to (or a device, or a FIFO), or "|program
// args", whose standard input receives them, or with none the system's
// default print queue, which takes each printout as a job of UTF-8 text. The program is started with
// an argument vector split at blanks; no shell ever sees the text, and it
// inherits no descriptor of ours but its standard input. It runs in a
// process group of its own, which is ended with it.
#pragma once

#include <cstddef>

#include "machine/devices.h"

// Opens p.destination into p.fd; false when there is none or it fails. A
// path is opened without blocking: a FIFO that nobody reads fails at once
// instead of holding the player in the open.
// Asking the print system which queue is the default may take a moment:
// `breathe` (may be null) is called meanwhile.
bool PrinterSinkOpen(PrinterPort& p, void (*breathe)() = nullptr);

// Whether the destination can take output now, for the printer's status: a
// path that cannot be opened (a FIFO without a reader, a folder, a file we
// may not write) is a printer that is not ready. A path is opened here; a
// printer program is started only by the first write.
// The system's queue is asked each time, so the answer follows its state.
bool PrinterSinkReady(PrinterPort& p, void (*breathe)() = nullptr);

// Writes all of `data`. A destination that stops taking output does not
// freeze the player: while it is full the host keeps breathing (`breathe`
// is called about every 20 ms and may end the program by throwing), and
// after `stallMs` without progress the write gives up. False when anything
// was not written.
bool PrinterSinkWrite(PrinterPort& p, const void* data, size_t size, unsigned stallMs, void (*breathe)());

// Closes the sink. A printer program gets a moment to finish its work,
// unless the player ended in the middle of a write (a printout cut off is
// lost anyway); then its whole process group is ended, so nothing of it
// outlives the player or keeps the player's output open.
void PrinterSinkClose(PrinterPort& p);

// Ends a printout: the system's queue gets the job (its `lp` sees the end of
// its input); a file or a printer program stays open for the next.
void PrinterSinkEndJob(PrinterPort& p);
