#include "hosts/sdl/x11_errors.h"

#ifdef KALDER_WITH_X11

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler gXlibDefaultHandler = nullptr;

// WORKAROUND: SDL sends events to its own windows (one wakes a thread that
// waits), and it can send one to a window that has just gone. The X server
// answers BadWindow, and Xlib's default handler then ends the program with
// status 1 although nothing was wrong. Reproduction: tests/window/
// run_quit_test.sh under a load average of 10 to 15 on two cores, the
// "trap file" case (Esc pressed again and again while the interpreter is
// busy): the player's own standard error read "X Error of failed request:
// BadWindow (invalid Window parameter)", "Major opcode of failed request:
// 25 (X_SendEvent)", serial number 8, and it exited with status 1. That one
// error is dropped; every other goes on to the default handler as before.
int DropEventsSentToGoneWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
    return gXlibDefaultHandler ? gXlibDefaultHandler(display, error) : 0;
}

}  // namespace

void TolerateEventsSentToGoneWindows() {
    if (gXlibDefaultHandler) return;
    gXlibDefaultHandler = XSetErrorHandler(DropEventsSentToGoneWindows);
}

#else

void TolerateEventsSentToGoneWindows() {}

#endif
