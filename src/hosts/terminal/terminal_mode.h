// The terminal taken over for a program and given back: raw mode (every
// key at once, nothing echoed; Ctrl+C and Ctrl+Z still signal), the
// alternate screen, no line wrap at the right edge, the mouse reported in
// cells, the cursor hidden until the program shows one.
//
// The terminal is given back however the program ends: by
// LeaveTerminalMode from the host's teardown, at exit(), and from the
// handlers of the signals that would end the program on the spot (SIGQUIT,
// SIGABRT and the faults, where nobody else handles them). Ctrl+Z gives it
// back while the program is stopped and takes it again when it goes on.
#pragma once

#include <string>

// Takes over the terminal on standard input and output; false with `error`
// set when they are not a terminal.
bool EnterTerminalMode(bool mouse, std::string& error);

// Gives the terminal back as it was. Safe to call more than once and from
// a signal handler.
void LeaveTerminalMode();

// True once after the program went on from a stop (the terminal must be
// drawn anew), or after the terminal's size changed.
bool TerminalNeedsRedraw();

// The terminal's size in cells; 80 x 25 when it cannot be asked.
void TerminalSize(int& columns, int& rows);
