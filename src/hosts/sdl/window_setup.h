// Opening the window: a display to show it on, the renderer that suits the
// machine, a 4:3 size that fits the desktop, the icon; and fullscreen on
// and off.
#pragma once

#include <SDL_render.h>
#include <SDL_video.h>

#include <string>

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect windowed{};  // the window's place before fullscreen
};

// Opens a window titled `title`, fullscreen or not. False with `error`
// saying why (no display, or one that cannot be opened); what was made is
// left in `out` to be closed.
bool OpenSdlWindow(const std::string& title, bool fullscreen, SdlWindow& out, std::string& error);
// Destroys what OpenSdlWindow made and shuts SDL down.
void CloseSdlWindow(SdlWindow& w);
// Fullscreen on when it is off, off when it is on.
void ToggleFullscreen(SdlWindow& w);
