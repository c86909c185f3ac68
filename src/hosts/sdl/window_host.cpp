#include "hosts/sdl/window_host.h"

#include <SDL.h>
#include <dirent.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

#include "hosts/screenshot.h"
#include "hosts/sdl/bare_x11.h"
#include "hosts/sdl/key_map.h"
#include "hosts/sdl/layout.h"
#include "hosts/sdl/sharp_scale.h"
#include "hosts/sdl/speaker_audio.h"
#include "hosts/sdl/window_icon.h"
#include "machine/frame.h"
#include "machine/machine.h"

namespace {

// At most about 60 presents a second.
constexpr uint64_t kFrameIntervalMs = 16;
// How long an idle poll waits for the next event: briefly while the program
// is timing something (it read the clock since its last poll), longer when
// it just waits for input. An event ends the wait at once either way. A
// timing loop in which nothing has happened for a second (no change on the
// screen, no tone, no input: a demonstration waiting out its seconds) is
// waited on a little longer, growing to 20 ms, so that a waiting screen
// costs next to nothing even when it watches the clock; anything that
// happens brings the short waits back.
constexpr uint32_t kTimingWaitMs = 2;
constexpr uint32_t kLongestTimingWaitMs = 20;
constexpr uint64_t kQuietBeforeGrowingMs = 1000;
constexpr uint64_t kTimingWaitGrowth = 50;  // 1 ms more per 50 ms of quiet
constexpr uint32_t kIdleWaitMs = 50;
// Polls that come back to back, with next to nothing done in between and
// the screen unchanged, are a wait loop; a few in a row start the waiting.
// Polls between pieces of real work (drawing, reading files) are spaced
// further apart and never wait.
constexpr int kSpinPolls = 3;
constexpr uint64_t kSpinGapUs = 300;
// How long the title says where a screenshot went.
constexpr uint64_t kTitleNoticeMs = 3000;
// Button changes not yet seen by the program; a burst of clicks beyond
// this is not a user clicking.
constexpr size_t kMostQueuedButtonStates = 32;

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

uint8_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return kLeftButton;
        case SDL_BUTTON_RIGHT: return kRightButton;
        case SDL_BUTTON_MIDDLE: return kMiddleButton;
        default: return 0;
    }
}

// What decides whether the viewer would see something new.
struct ShownState {
    uint64_t generation = 0;
    int mouseX = -1, mouseY = -1;
    bool cursor = false;
    bool operator==(const ShownState&) const = default;
};

ShownState StateOf(const Machine& m) {
    const bool cursor = m.mouse.present && m.mouse.cursorVisible;
    return {m.adapter.generation, cursor ? m.mouse.x : -1, cursor ? m.mouse.y : -1, cursor};
}

// Quick clicks (a tap on a touchpad, a synthetic click) bring a press and
// its release within one poll; applied at once they would cancel out
// before the program looked. So a change of the buttons holds until one
// whole poll has begun and ended after it (a program asks for keys and the
// mouse in turn, each with a poll of its own), and later changes wait their
// turn in a queue: every click is seen once.
struct ButtonLatch {
    std::deque<uint8_t> queued;  // button states still to show, oldest first
    int pollsSinceChange = 2;    // 2 and more: the current state has been seen
};

class WindowHost : public Host {
public:
    WindowHost(const HostOptions& options, std::string program);
    ~WindowHost() override;
    bool Open(bool fullscreen, std::string& error);

    void Poll(Machine& m) override;
    void Idle(Machine& m) override;
    void Delay(Machine& m, uint32_t ms) override;
    uint64_t NowMs() const override;
    void Tone(uint32_t hz) override {
        speaker_.SetTone(hz);
        last_change_ms_ = Ticks();
    }
    void Present(Machine& m) override;
    void Breathe(Machine& m) override;
    void NamePresentation(const std::string& name) override;

private:
    uint64_t Ticks() const { return SDL_GetTicks64() - start_ms_; }
    uint64_t MicroSeconds() const;
    bool PresentDue(const Machine& m) const;
    uint32_t UntilNextPresent(uint64_t now) const;
    uint32_t TimingWait() const;
    void PresentIfDue(Machine& m);
    void PresentNow(Machine& m);
    bool FitTexture(SDL_Texture*& texture, int& texture_w, int& texture_h, int w, int h);
    void Render();
    bool UploadScaled();
    void WaitForEvent(Machine& m, uint32_t timeout_ms);
    void HandleEvent(Machine& m, const SDL_Event& e);
    void HandleWindowEvent(Machine& m, const SDL_WindowEvent& e);
    void HandleKeyDown(Machine& m, const SDL_KeyboardEvent& e);
    void MoveMouse(Machine& m, int windowX, int windowY);
    void ChangeButton(Machine& m, uint8_t bit, bool down);
    void ShowNextButtonState(Machine& m);
    void ToggleFullscreen();
    void TakeScreenshot(Machine& m);
    void ShowTitle(const std::string& notice);
    void ExpireTitleNotice();
    void SetIcon();

    std::string program_;
    std::string title_;             // the window's title without a notice
    std::string screenshot_stem_;   // screenshots are named after it
    LayoutOptions layout_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect windowed_{};                    // the window's place before fullscreen
    SDL_Texture* texture_ = nullptr;         // the frame at mode size (nearest scaling)
    int texture_w_ = 0, texture_h_ = 0;
    SDL_Texture* scaled_texture_ = nullptr;  // the frame at picture size (sharp scaling)
    int scaled_w_ = 0, scaled_h_ = 0;
    bool scaled_current_ = false;            // holds the frame last presented
    SharpScaler scaler_;
    Frame frame_;                   // the frame last presented
    PictureRect picture_;           // where it went, in output pixels
    ShownState shown_;
    bool shown_valid_ = false;
    bool need_redraw_ = false;      // the window was exposed or resized
    uint64_t start_ms_ = 0;
    uint64_t last_present_ms_ = 0;
    mutable bool clock_read_ = false;
    int idle_streak_ = 0;
    uint64_t last_idle_end_us_ = 0;
    ShownState last_idle_state_;
    uint64_t last_change_ms_ = 0;   // the screen changed, a tone began or input came
    uint64_t title_notice_until_ms_ = 0;  // 0: no notice in the title
    bool swallow_text_ = false;     // the last key-down decided; drop its text
    bool system_cursor_shown_ = true;
    ButtonLatch buttons_;
    SpeakerAudio speaker_;
};

WindowHost::WindowHost(const HostOptions& options, std::string program)
    : program_(program),
      title_(program),
      screenshot_stem_(std::move(program)),
      layout_{options.squarePixels, options.scaling} {}

WindowHost::~WindowHost() {
    speaker_.Close();
    if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool WindowHost::Open(bool fullscreen, std::string& error) {
    ChooseRenderer();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The programs handle SIGTERM, SIGINT and SIGHUP themselves, the same
    // in a window and headless.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot create the window (") + SDL_GetError() + ")";
        return false;
    }
    SetIcon();
    if (fullscreen) {
        SDL_Rect display{};
        SDL_GetDisplayBounds(0, &display);
        windowed_ = {display.x + (display.w - w) / 2, display.y + (display.h - h) / 2, w, h};
        FollowFullscreenWithoutWindowManager(window_, true, windowed_);
    }
    SDL_StartTextInput();
    start_ms_ = SDL_GetTicks64();
    last_idle_end_us_ = MicroSeconds();
    return true;
}

uint64_t WindowHost::MicroSeconds() const {
    return SDL_GetPerformanceCounter() * 1000000 / SDL_GetPerformanceFrequency();
}

uint64_t WindowHost::NowMs() const {
    clock_read_ = true;
    return Ticks();
}

void WindowHost::Poll(Machine& m) {
    ShowNextButtonState(m);
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(m, e);
    ExpireTitleNotice();
}

bool WindowHost::PresentDue(const Machine& m) const {
    return need_redraw_ || !shown_valid_ || !(StateOf(m) == shown_);
}

uint32_t WindowHost::TimingWait() const {
    const uint64_t quiet = Ticks() - last_change_ms_;
    if (quiet < kQuietBeforeGrowingMs) return kTimingWaitMs;
    const uint64_t grown = kTimingWaitMs + (quiet - kQuietBeforeGrowingMs) / kTimingWaitGrowth;
    return static_cast<uint32_t>(std::min<uint64_t>(grown, kLongestTimingWaitMs));
}

uint32_t WindowHost::UntilNextPresent(uint64_t now) const {
    const uint64_t next = last_present_ms_ + kFrameIntervalMs;
    return next > now ? static_cast<uint32_t>(next - now) : 0;
}

void WindowHost::PresentIfDue(Machine& m) {
    if (!PresentDue(m) || UntilNextPresent(Ticks()) > 0) return;
    if (shown_valid_ && StateOf(m) == shown_) {
        Render();  // only the window needs painting again
    } else {
        PresentNow(m);
    }
}

void WindowHost::Present(Machine& m) {
    if (PresentDue(m)) PresentNow(m);
}

void WindowHost::Idle(Machine& m) {
    const bool back_to_back = MicroSeconds() - last_idle_end_us_ < kSpinGapUs;
    const bool unchanged = StateOf(m) == last_idle_state_;
    if (!unchanged) last_change_ms_ = Ticks();
    PresentIfDue(m);
    // Queued button states are shown poll by poll; waiting would delay them.
    idle_streak_ = back_to_back && unchanged && buttons_.queued.empty() ? idle_streak_ + 1 : 0;
    if (idle_streak_ >= kSpinPolls) {
        uint32_t timeout = kIdleWaitMs;
        if (clock_read_) timeout = TimingWait();
        if (PresentDue(m)) timeout = std::clamp(UntilNextPresent(Ticks()), 1u, timeout);
        if (title_notice_until_ms_ > 0) {
            const uint64_t now = Ticks();
            const uint64_t left = title_notice_until_ms_ > now ? title_notice_until_ms_ - now : 0;
            timeout = static_cast<uint32_t>(std::clamp<uint64_t>(left, 1, timeout));
        }
        WaitForEvent(m, timeout);
        ExpireTitleNotice();
    }
    clock_read_ = false;
    last_idle_state_ = StateOf(m);
    last_idle_end_us_ = MicroSeconds();
}

void WindowHost::Breathe(Machine& m) {
    Poll(m);
    PresentIfDue(m);
}

void WindowHost::Delay(Machine& m, uint32_t ms) {
    const uint64_t end = Ticks() + ms;
    for (;;) {
        Poll(m);
        PresentIfDue(m);
        const uint64_t now = Ticks();
        if (now >= end || MachineEndRequested()) break;
        // Waits are cut into pieces so that a signal, which does not wake
        // the wait, is seen within a fraction of a second.
        uint32_t timeout = static_cast<uint32_t>(std::min<uint64_t>(end - now, kIdleWaitMs));
        if (PresentDue(m)) timeout = std::clamp(UntilNextPresent(now), 1u, timeout);
        WaitForEvent(m, timeout);
    }
    last_idle_end_us_ = MicroSeconds();
}

void WindowHost::WaitForEvent(Machine& m, uint32_t timeout_ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout_ms))) {
        HandleEvent(m, e);
        idle_streak_ = 0;
        last_change_ms_ = Ticks();
    }
}

// Makes `texture` a streaming texture of w x h, made anew only when its
// size changes; true when it was made anew. A failure leaves it null.
bool WindowHost::FitTexture(SDL_Texture*& texture, int& texture_w, int& texture_h, int w, int h) {
    if (texture && texture_w == w && texture_h == h) return false;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    texture_w = texture ? w : 0;
    texture_h = texture ? h : 0;
    return true;
}

void WindowHost::PresentNow(Machine& m) {
    ComposeFrame(m, frame_);
    scaled_current_ = false;
    if (layout_.scaling == Scaling::Nearest) {
        FitTexture(texture_, texture_w_, texture_h_, frame_.width, frame_.height);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            FrameToArgb(frame_, pixels, pitch);
            SDL_UnlockTexture(texture_);
        }
    }
    shown_ = StateOf(m);
    shown_valid_ = true;
    Render();
}

// The frame scaled to the picture's size, into a texture of that size that
// is then copied one to one. It is scaled again only when the frame or the
// picture's size changed, so a window that is merely exposed costs a copy.
bool WindowHost::UploadScaled() {
    if (picture_.w <= 0 || picture_.h <= 0 || frame_.width <= 0) return false;
    if (FitTexture(scaled_texture_, scaled_w_, scaled_h_, picture_.w, picture_.h)) scaled_current_ = false;
    if (!scaled_texture_) return false;
    if (scaled_current_) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_texture_, nullptr, &pixels, &pitch) != 0) return false;
    scaler_.Scale(frame_, picture_.w, picture_.h, pixels, pitch);
    SDL_UnlockTexture(scaled_texture_);
    scaled_current_ = true;
    return true;
}

void WindowHost::Render() {
    // The size the window has now, not the one last announced: after a
    // change to fullscreen without a window manager no event may tell.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    picture_ = FitPicture(outW, outH, frame_.width, frame_.height, frame_.pixelAspect, layout_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{picture_.x, picture_.y, picture_.w, picture_.h};
    if (layout_.scaling == Scaling::Nearest) {
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    } else if (UploadScaled()) {
        SDL_RenderCopy(renderer_, scaled_texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    need_redraw_ = false;
    last_present_ms_ = Ticks();
}

void WindowHost::HandleEvent(Machine& m, const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            MachineRequestClose();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(m, e.window);
            break;
        case SDL_KEYDOWN:
            HandleKeyDown(m, e.key);
            break;
        case SDL_TEXTINPUT:
            if (swallow_text_) break;
            for (const KeyStroke& key : MapTextInput(e.text.text)) KeyboardPush(m.keyboard, key);
            break;
        case SDL_MOUSEMOTION:
            MoveMouse(m, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            MoveMouse(m, e.button.x, e.button.y);
            if (m.mouse.present) ChangeButton(m, ButtonBit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        default:
            break;
    }
}

void WindowHost::HandleWindowEvent(Machine& m, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            MachineRequestClose();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button let go outside the window would otherwise stay down.
            m.mouse.buttons = 0;
            buttons_ = ButtonLatch{};
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            need_redraw_ = true;
            break;
        default:
            break;
    }
}

void WindowHost::HandleKeyDown(Machine& m, const SDL_KeyboardEvent& e) {
    const SDL_Keysym& k = e.keysym;
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    const bool ctrl = k.mod & KMOD_CTRL;
    // The window's own keys never reach the program. Print Screen is taken
    // by most desktops, so Ctrl+F5 (which they leave alone) saves too.
    if ((enter && (k.mod & KMOD_ALT)) || k.sym == SDLK_F11) {
        if (!e.repeat) ToggleFullscreen();
        swallow_text_ = true;
        return;
    }
    if (k.sym == SDLK_PRINTSCREEN || (ctrl && k.sym == SDLK_F5)) {
        if (!e.repeat) TakeScreenshot(m);
        swallow_text_ = true;
        return;
    }
    const KeyDownMapping mapping = MapKeyDown(k.sym, k.scancode, k.mod);
    swallow_text_ = mapping.handled;
    if (mapping.key) KeyboardPush(m.keyboard, *mapping.key);
}

void WindowHost::MoveMouse(Machine& m, int windowX, int windowY) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Mouse events come in window points; the picture is placed in output
    // pixels, which differ on a high-density display.
    const double px = winW > 0 ? windowX * static_cast<double>(outW) / winW : windowX;
    const double py = winH > 0 ? windowY * static_cast<double>(outH) / winH : windowY;
    const bool over_picture = px >= picture_.x && px < picture_.x + picture_.w && py >= picture_.y &&
                              py < picture_.y + picture_.h;
    if (over_picture == system_cursor_shown_) {
        system_cursor_shown_ = !over_picture;
        SDL_ShowCursor(system_cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    if (!m.mouse.present) return;
    int x = 0, y = 0;
    OutputToMode(picture_, px, py, m.adapter.width, m.adapter.height, x, y);
    if (x == m.mouse.x && y == m.mouse.y) return;
    m.mouse.x = x;
    m.mouse.y = y;
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}

void WindowHost::ChangeButton(Machine& m, uint8_t bit, bool down) {
    if (bit == 0) return;
    const uint8_t last = buttons_.queued.empty() ? m.mouse.buttons : buttons_.queued.back();
    const uint8_t next = down ? static_cast<uint8_t>(last | bit) : static_cast<uint8_t>(last & ~bit);
    if (next == last) return;
    if (buttons_.queued.empty() && buttons_.pollsSinceChange >= 2) {
        m.mouse.buttons = next;
        buttons_.pollsSinceChange = 0;
    } else if (buttons_.queued.size() < kMostQueuedButtonStates) {
        buttons_.queued.push_back(next);
    }
}

void WindowHost::ShowNextButtonState(Machine& m) {
    if (buttons_.pollsSinceChange < 2) ++buttons_.pollsSinceChange;
    if (buttons_.queued.empty() || buttons_.pollsSinceChange < 2) return;
    m.mouse.buttons = m.mouse.present ? buttons_.queued.front() : 0;
    buttons_.queued.pop_front();
    buttons_.pollsSinceChange = 0;
}

void WindowHost::ToggleFullscreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!full) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    }
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    FollowFullscreenWithoutWindowManager(window_, !full, windowed_);
    need_redraw_ = true;
}

void WindowHost::TakeScreenshot(Machine& m) {
    Frame frame;
    ComposeFrame(m, frame);
    std::string error, path;
    for (const std::string& folder : ScreenshotFolders()) {
        std::string why;
        path = SaveScreenshot(frame, screenshot_stem_, folder, why);
        if (!path.empty()) break;
        if (error.empty()) error = why;
    }
    if (path.empty()) {
        if (error.empty()) error = "no folder to save it in";
        std::fprintf(stderr, "%s: screenshot not saved: %s\n", program_.c_str(), error.c_str());
        ShowTitle("screenshot not saved");
        return;
    }
    std::fprintf(stderr, "%s: screenshot saved to %s\n", program_.c_str(), path.c_str());
    ShowTitle("saved " + path);
}

void WindowHost::NamePresentation(const std::string& name) {
    title_ = name.empty() ? program_ : program_ + " - " + name;
    screenshot_stem_ = ScreenshotStem(name, program_);
    if (title_notice_until_ms_ == 0) SDL_SetWindowTitle(window_, title_.c_str());
}

// A notice after the title for a moment; `notice` "" restores the title.
void WindowHost::ShowTitle(const std::string& notice) {
    const std::string text = notice.empty() ? title_ : title_ + " - " + notice;
    SDL_SetWindowTitle(window_, text.c_str());
    title_notice_until_ms_ = notice.empty() ? 0 : std::max<uint64_t>(Ticks() + kTitleNoticeMs, 1);
}

void WindowHost::ExpireTitleNotice() {
    if (title_notice_until_ms_ > 0 && Ticks() >= title_notice_until_ms_) ShowTitle("");
}

void WindowHost::SetIcon() {
    static const std::vector<uint32_t> pixels = WindowIconPixels();
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), kIconSize,
                                                           kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

std::unique_ptr<Host> OpenWindowHost(const HostOptions& options, const std::string& program, std::string& error) {
    auto host = std::make_unique<WindowHost>(options, program);
    if (!host->Open(options.fullscreen, error)) return nullptr;
    host->Present(Pc());
    return host;
}

// The session bus library keeps a buffer for the life of the process, and
// SDL deliberately leaves the library's global shutdown to the application
// (another user of the bus may still need it). Sanitizer builds would count
// that buffer as a leak in every windowed run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
