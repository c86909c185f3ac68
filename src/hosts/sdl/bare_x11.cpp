/*
 * Moves and sizes an X11 window directly through Xlib, once SDL confirms the window is on X11 and
 * the root window names no window manager; built without KALDER_WITH_X11, the same call does
 * nothing.
 */
#include "hosts/sdl/bare_x11.h"

#ifdef KALDER_WITH_X11

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager that follows the current conventions names itself in
// this property of the root window.
bool WindowManagerRuns(Display* display) {
    // True looks the atom up without creating it; None means no client has ever used the name.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data);
    // A missing property also returns Success, but with type None and count 0.
    const bool named = status == Success && type == XA_WINDOW && count == 1;
    if (data) XFree(data);
    return named;
}

}  // namespace

void FollowFullscreenWithoutWindowManager(SDL_Window* window, bool fullscreen, const SDL_Rect& windowed) {
    SDL_SysWMinfo info;
    // SDL refuses the query unless the caller fills in the version.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    if (WindowManagerRuns(display)) return;
    SDL_Rect place = windowed;
    if (fullscreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &place) != 0) return;
    // X rejects a zero size with BadValue, and the casts would make a negative one huge.
    if (place.w <= 0 || place.h <= 0) return;
    XMoveResizeWindow(display, xwindow, place.x, place.y, static_cast<unsigned>(place.w),
                      static_cast<unsigned>(place.h));
    if (fullscreen) XRaiseWindow(display, xwindow);
    XFlush(display);
}

#else

void FollowFullscreenWithoutWindowManager(SDL_Window*, bool, const SDL_Rect&) {}

#endif
