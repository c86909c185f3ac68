// Fullscreen on an X server without a window manager (a kiosk, a bare
// server). SDL asks the window manager to make the window fullscreen and
// from then on believes the window has the display's size; with no window
// manager nobody answers, the window keeps its size, and a picture laid out
// for the display would be cut to the window's upper left corner. Here the
// window is moved and sized by hand instead, as only a window manager would
// otherwise do.
#pragma once

#include <SDL_video.h>

// After a change to or from fullscreen: when the window is on X11 and no
// window manager runs, makes the window cover its display (fullscreen) or
// gives it back `windowed`, the place and size it had before. Does nothing
// elsewhere.
void FollowFullscreenWithoutWindowManager(SDL_Window* window, bool fullscreen, const SDL_Rect& windowed);
