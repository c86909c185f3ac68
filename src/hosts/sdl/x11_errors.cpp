#include "hosts/sdl/x11_errors.h"

#ifdef KALDER_WITH_X11

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler gXlibDefaultHandler = nullptr;

// WORKAROUND: under load, SDL was seen sending an event (SDL sends events
// to its own windows, for one to wake a thread that waits) to a window that
// was already gone, at start-up and at quit. The X server answers
// BadWindow, and Xlib's default handler then ended the program with status
// 1 although nothing was wrong. That one error is dropped; every other goes
// on to the default handler as before.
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
