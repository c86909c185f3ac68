// The window host: the parts of the window (its picture, events, title and
// speaker) put together behind the Host interface, and the time they keep.
//
// Time is the program's: a delay ends when the schedule of delays says
// (host_clock.h), so a series of them keeps its sum, and a poll between
// the steps of a timed loop never naps. Only polls that keep finding
// nothing while the screen stands still nap, so a waiting screen costs
// next to nothing.
#include "hosts/sdl/window_host.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>

#include "hosts/sdl/speaker_audio.h"
#include "hosts/host_clock.h"
#include "hosts/sdl/window_events.h"
#include "hosts/sdl/window_picture.h"
#include "hosts/sdl/window_setup.h"
#include "hosts/sdl/window_title.h"
#include "machine/machine.h"

namespace {

// Waits are cut into pieces so that a signal, which does not wake the
// wait, is seen within a fraction of a second.
constexpr uint64_t kLongestWaitUs = 50000;
// A wait for an event counts whole milliseconds; the rest of a delay
// shorter than one is slept precisely.
constexpr uint64_t kUsPerMs = 1000;

uint64_t MonotonicUs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000 + static_cast<uint64_t>(ts.tv_nsec) / 1000;
}

void SleepUs(uint64_t us) {
    timespec ts{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    nanosleep(&ts, nullptr);
}

class WindowHost : public Host {
public:
    WindowHost(const HostOptions& options, std::string program)
        : picture_(LayoutOptions{options.squarePixels, options.scaling}), title_(std::move(program)) {}
    ~WindowHost() override;
    bool Open(bool fullscreen, std::string& error);

    void Poll(Machine& m) override;
    void Idle(Machine& m) override;
    void Delay(Machine& m, uint32_t ms) override;
    uint64_t NowMs() const override;
    void Tone(uint32_t hz) override;
    void Present(Machine& m) override;
    void Breathe(Machine& m) override;
    void NamePresentation(const std::string& name) override { title_.NamePresentation(name); }

private:
    // The host's clock, from the opening of the window.
    uint64_t Us() const { return MonotonicUs() - start_us_; }
    uint64_t Ms() const { return Us() / kUsPerMs; }
    void TakeInEvents(Machine& m);
    void Handle(Machine& m, const SDL_Event& e);
    void Wait(Machine& m, uint64_t us);
    void WaitForEvent(Machine& m, uint32_t timeout_ms);
    uint32_t IdleNapMs(Machine& m);

    SdlWindow window_;
    WindowPicture picture_;
    WindowEvents events_;
    WindowTitle title_;
    SpeakerAudio speaker_;
    DelaySchedule delays_;
    IdleWatch<ShownState> idle_;
    uint64_t start_us_ = 0;
};

WindowHost::~WindowHost() {
    speaker_.Close();
    picture_.Release();
    CloseSdlWindow(window_);
}

bool WindowHost::Open(bool fullscreen, std::string& error) {
    if (!OpenSdlWindow(title_.Text(), fullscreen, window_, error)) return false;
    picture_.Attach(window_.renderer);
    title_.Attach(window_.window);
    start_us_ = MonotonicUs();
    idle_.Start(Us());
    return true;
}

uint64_t WindowHost::NowMs() const {
    idle_.ClockRead();
    return Ms();
}

void WindowHost::Tone(uint32_t hz) {
    speaker_.SetTone(hz);
    idle_.Changed(Us());
}

// Everything that has arrived, without showing the program a new button
// state: only its own polls do that.
void WindowHost::TakeInEvents(Machine& m) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(m, e);
    title_.ExpireNotice(Ms());
}

void WindowHost::Handle(Machine& m, const SDL_Event& e) {
    switch (events_.Handle(m, e, window_, picture_.Place())) {
        case WindowRequest::Fullscreen:
            ToggleFullscreen(window_);
            picture_.NeedsPainting();
            break;
        case WindowRequest::Screenshot: title_.TakeScreenshot(m, Ms()); break;
        case WindowRequest::Paint: picture_.NeedsPainting(); break;
        case WindowRequest::None: break;
    }
}

void WindowHost::Poll(Machine& m) {
    events_.ProgramPolls(m, picture_.Place());
    TakeInEvents(m);
}

void WindowHost::Idle(Machine& m) {
    const uint32_t nap = IdleNapMs(m);
    if (nap > 0) {
        WaitForEvent(m, nap);
        title_.ExpireNotice(Ms());
    }
    idle_.End(Us(), ShownStateOf(m));
}

// Shows the screen if due and decides the nap of this idle poll.
uint32_t WindowHost::IdleNapMs(Machine& m) {
    const uint64_t now = Us();
    IdlePoll poll = idle_.Begin(now, ShownStateOf(m));
    picture_.ShowIfDue(m, now);
    poll.buttonsQueued = events_.ButtonsQueued();
    poll.presentDueInUs = picture_.DueInUs(m, Us());
    if (const std::optional<uint64_t> ms = title_.NoticeEndsInMs(Ms())) poll.noticeEndsInUs = *ms * kUsPerMs;
    return idle_.NapMs(poll);
}

void WindowHost::Breathe(Machine& m) {
    TakeInEvents(m);
    picture_.ShowIfDue(m, Us());
}

void WindowHost::Present(Machine& m) {
    const uint64_t now = Us();
    if (picture_.DueInUs(m, now)) picture_.Show(m, now);
}

void WindowHost::Delay(Machine& m, uint32_t ms) {
    const uint64_t deadline = delays_.Begin(Us(), ms);
    for (;;) {
        TakeInEvents(m);
        picture_.ShowIfDue(m, Us());
        const uint64_t now = Us();
        if (now >= deadline || MachineEndRequested()) break;
        uint64_t wait = std::min(deadline - now, kLongestWaitUs);
        if (const std::optional<uint64_t> due = picture_.DueInUs(m, now)) wait = std::clamp<uint64_t>(*due, 1, wait);
        Wait(m, wait);
    }
    idle_.DelayEnded(Us());
}

// Waits `us` for an event, the whole milliseconds of it while taking in
// what comes, a last part of a millisecond asleep.
void WindowHost::Wait(Machine& m, uint64_t us) {
    if (us >= kUsPerMs) {
        WaitForEvent(m, static_cast<uint32_t>(us / kUsPerMs));
    } else {
        SleepUs(us);
    }
}

void WindowHost::WaitForEvent(Machine& m, uint32_t timeout_ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(timeout_ms))) {
        Handle(m, e);
        idle_.InputCame(Us());
    }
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
