#include "hosts/sdl/window_setup.h"

#include <SDL.h>
#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hosts/sdl/bare_x11.h"
#include "hosts/sdl/window_icon.h"
#include "hosts/sdl/x11_errors.h"

namespace {

// Without a GPU, SDL's accelerated renderer runs on a software rasteriser
// that is slower to start and far larger than SDL's own software renderer.
bool HasRenderNode() {
    DIR* dir = opendir("/dev/dri");
    if (!dir) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) found = true;
    }
    closedir(dir);
    return found;
}

void ChooseRenderer() {
    if (std::getenv("SDL_RENDER_DRIVER") || HasRenderNode()) return;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// A display to open: X11 or Wayland, or whatever video driver the user
// named in SDL_VIDEODRIVER. Without either SDL would fall back to drivers
// that show nothing (and print noise while looking), so none is tried.
bool DisplayNamed() {
    return std::getenv("SDL_VIDEODRIVER") || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

bool ShowsNothing(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Why no window could be opened, for the one line the user gets.
std::string NoDisplayReason() {
    if (!DisplayNamed()) return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    const char* display = std::getenv("DISPLAY");
    std::string where = display ? std::string("display ") + display : "the display";
    const char* detail = SDL_GetError();
    return "cannot open " + where + (detail && *detail ? std::string(" (") + detail + ")" : std::string());
}

// A 4:3 window of 960 x 720, or smaller to fit the desktop.
void InitialWindowSize(int& w, int& h) {
    w = 960;
    h = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
    const int maxW = usable.w * 9 / 10, maxH = usable.h * 9 / 10;
    if (w > maxW) {
        w = maxW;
        h = w * 3 / 4;
    }
    if (h > maxH) {
        h = maxH;
        w = h * 4 / 3;
    }
    w = std::max(w, 320);
    h = std::max(h, 240);
}

void SetIcon(SDL_Window* window) {
    static const std::vector<uint32_t> pixels = WindowIconPixels();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), kIconSize,
                                                           kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

bool OpenSdlWindow(const std::string& title, bool fullscreen, SdlWindow& out, std::string& error) {
    ChooseRenderer();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The programs handle SIGTERM, SIGINT and SIGHUP themselves, the same
    // in a window and headless.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    TolerateEventsSentToGoneWindows();
    if (!DisplayNamed() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = NoDisplayReason();
        return false;
    }
    if (!std::getenv("SDL_VIDEODRIVER") && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        error = std::string("no display (SDL found only the ") + (driver ? driver : "none") + " video driver)";
        return false;
    }
    int w = 0, h = 0;
    InitialWindowSize(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    out.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (out.window) out.renderer = SDL_CreateRenderer(out.window, -1, 0);
    if (out.window && !out.renderer) out.renderer = SDL_CreateRenderer(out.window, -1, SDL_RENDERER_SOFTWARE);
    if (!out.renderer) {
        error = std::string("cannot create the window (") + SDL_GetError() + ")";
        return false;
    }
    SetIcon(out.window);
    if (fullscreen) {
        SDL_Rect display{};
        SDL_GetDisplayBounds(0, &display);
        out.windowed = {display.x + (display.w - w) / 2, display.y + (display.h - h) / 2, w, h};
        FollowFullscreenWithoutWindowManager(out.window, true, out.windowed);
    }
    SDL_StartTextInput();
    return true;
}

void CloseSdlWindow(SdlWindow& w) {
    if (w.renderer) SDL_DestroyRenderer(w.renderer);
    if (w.window) SDL_DestroyWindow(w.window);
    w = SdlWindow{};
    SDL_Quit();
}

void ToggleFullscreen(SdlWindow& w) {
    const bool full = SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
        SDL_GetWindowSize(w.window, &w.windowed.w, &w.windowed.h);
    }
    SDL_SetWindowFullscreen(w.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    FollowFullscreenWithoutWindowManager(w.window, !full, w.windowed);
}
