// The terminal host keeps the program's time as the window does
// (host_clock.h): a delay ends when the schedule of delays says, so a
// series of them keeps its sum; a poll between the steps of a timed loop
// never naps; and only polls that keep finding nothing while the screen
// stands still nap, waiting for the terminal's input, so that a waiting
// program costs next to nothing.
#include "hosts/terminal/terminal_host.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <optional>

#include "hosts/host_clock.h"
#include "hosts/terminal/terminal_input.h"
#include "hosts/terminal/terminal_mode.h"
#include "hosts/terminal/terminal_paint.h"
#include "hosts/terminal/terminal_pointer.h"
#include "machine/machine.h"
#include "machine/monotonic_clock.h"

namespace {

// Waits are cut into pieces so that a signal that comes just before a wait
// begins, and so does not end it, is seen within a fraction of a second.
constexpr uint64_t kLongestWaitUs = 50000;
constexpr uint64_t kUsPerMs = 1000;
// Keys beyond the keyboard's queue (a paste) wait here for room; more than
// this is dropped.
constexpr size_t kMostWaitingKeys = 4096;

// What decides whether the terminal shows something new: the text cells
// and the text cursor's place and shape.
struct ShownText {
    uint64_t generation = 0;
    int cursorColumn = -1, cursorRow = -1;
    uint8_t cursorStart = 0, cursorEnd = 0;
    bool operator==(const ShownText&) const = default;
};

ShownText ShownTextOf(const Machine& m) {
    const Adapter& a = m.adapter;
    return {a.generation, a.cursorColumn, a.cursorRow, a.cursorStart, a.cursorEnd};
}

class TerminalHost : public Host {
public:
    TerminalHost() : start_us_(MonotonicUs()) { TerminalSize(columns_, rows_); }
    ~TerminalHost() override { LeaveTerminalMode(); }

    void Poll(Machine& m) override;
    void Idle(Machine& m) override;
    void Delay(Machine& m, uint32_t ms) override;
    uint64_t NowMs() const override;
    // The terminal has no speaker of ours; a bell for every tone would be
    // no tune either.
    void Tone(uint32_t) override {}
    void Present(Machine& m) override;
    void Breathe(Machine& m) override;

private:
    // The host's clock, from the taking over of the terminal.
    uint64_t Us() const { return MonotonicUs() - start_us_; }
    uint32_t IdleNapMs(Machine& m);
    std::optional<uint64_t> PaintDueInUs(const Machine& m, uint64_t now_us) const;
    std::optional<uint64_t> EscapeDueInUs(uint64_t now_us) const;
    void PaintIfDue(Machine& m);
    void Paint(Machine& m);
    static void WriteOut(const std::string& out);
    void WaitForInput(uint64_t us);
    bool ReadInput(Machine& m);

    uint64_t start_us_;
    int columns_ = 80, rows_ = 25;
    TerminalPainter painter_;
    TerminalInput input_;
    TerminalPointer pointer_;
    std::deque<KeyStroke> waiting_keys_;
    DelaySchedule delays_;
    IdleWatch<ShownText> idle_;
    ShownText painted_;
    bool painted_once_ = false;
    bool redraw_ = false;              // the terminal must be drawn anew
    uint64_t last_paint_us_ = 0;
};

// The program's poll shows it the next button state before what has come
// since is read, so that a change read now lasts the two polls after it.
void TerminalHost::Poll(Machine& m) {
    pointer_.ProgramPolls(m);
    ReadInput(m);
}

void TerminalHost::Idle(Machine& m) {
    const uint32_t nap = IdleNapMs(m);
    if (nap > 0) {
        uint64_t wait = uint64_t{nap} * kUsPerMs;
        // An Esc that waits to be told from a sequence is due sooner.
        if (const std::optional<uint64_t> due = EscapeDueInUs(Us())) wait = std::clamp<uint64_t>(*due, 1, wait);
        WaitForInput(wait);
        // What came during the nap counts for this look.
        if (ReadInput(m)) {
            idle_.InputCame(Us());
        }
    }
    idle_.End(Us(), ShownTextOf(m));
}

// Paints the screen if due and decides the nap of this idle poll.
uint32_t TerminalHost::IdleNapMs(Machine& m) {
    const uint64_t now = Us();
    IdlePoll poll = idle_.Begin(now, ShownTextOf(m));
    PaintIfDue(m);
    poll.buttonsQueued = pointer_.ButtonsQueued();
    poll.presentDueInUs = PaintDueInUs(m, Us());
    return idle_.NapMs(poll);
}

void TerminalHost::Delay(Machine& m, uint32_t ms) {
    const uint64_t deadline = delays_.Begin(Us(), ms);
    for (;;) {
        ReadInput(m);
        PaintIfDue(m);
        const uint64_t now = Us();
        if (now >= deadline || MachineEndRequested()) break;
        uint64_t wait = std::min(deadline - now, kLongestWaitUs);
        for (const std::optional<uint64_t>& due : {PaintDueInUs(m, now), EscapeDueInUs(now)}) {
            if (due) wait = std::clamp<uint64_t>(*due, 1, wait);
        }
        WaitForInput(wait);
    }
    idle_.DelayEnded(Us());
}

uint64_t TerminalHost::NowMs() const {
    idle_.ClockRead();
    return Us() / kUsPerMs;
}

void TerminalHost::Present(Machine& m) {
    if (PaintDueInUs(m, Us())) Paint(m);
}

void TerminalHost::Breathe(Machine& m) {
    ReadInput(m);
    PaintIfDue(m);
}

// When a paint is due, from `now_us`: a changed screen at most about 60
// times a second, a terminal to draw anew (resized, or back from a stop)
// alike; nothing when all is shown.
std::optional<uint64_t> TerminalHost::PaintDueInUs(const Machine& m, uint64_t now_us) const {
    if (painted_once_ && !redraw_ && ShownTextOf(m) == painted_) return std::nullopt;
    const uint64_t next = painted_once_ ? last_paint_us_ + kFrameIntervalUs : 0;
    return next > now_us ? next - now_us : 0;
}

std::optional<uint64_t> TerminalHost::EscapeDueInUs(uint64_t now_us) const {
    const std::optional<uint64_t> due_ms = input_.EscapeDueMs();
    if (!due_ms) return std::nullopt;
    const uint64_t due_us = *due_ms * kUsPerMs;
    return due_us > now_us ? due_us - now_us : 0;
}

void TerminalHost::PaintIfDue(Machine& m) {
    if (TerminalNeedsRedraw()) redraw_ = true;
    const std::optional<uint64_t> due = PaintDueInUs(m, Us());
    if (due && *due == 0) Paint(m);
}

void TerminalHost::Paint(Machine& m) {
    if (redraw_ || TerminalNeedsRedraw()) {
        TerminalSize(columns_, rows_);
        painter_.Invalidate();
        redraw_ = false;
    }
    const std::string out = painter_.Paint(m.adapter, columns_, rows_);
    painted_ = ShownTextOf(m);
    painted_once_ = true;
    last_paint_us_ = Us();
    WriteOut(out);
}

void TerminalHost::WriteOut(const std::string& out) {
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A terminal that went away takes nothing more; the hang-up ends
        // the program.
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Waits until input arrives, a signal comes or `us` pass.
void TerminalHost::WaitForInput(uint64_t us) {
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const timespec timeout{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000};
    ppoll(&fd, 1, &timeout, nullptr);
}

// Moves what the terminal sent into the machine's keyboard and mouse; true
// when anything came.
bool TerminalHost::ReadInput(Machine& m) {
    char buffer[256];
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        input_.Feed(std::string_view(buffer, static_cast<size_t>(n)), Us() / kUsPerMs);
        if (static_cast<size_t>(n) < sizeof buffer) break;
    }
    const std::vector<TerminalEvent> events = input_.Take(Us() / kUsPerMs);
    for (const TerminalEvent& event : events) {
        if (event.key && waiting_keys_.size() < kMostWaitingKeys) waiting_keys_.push_back(*event.key);
        if (event.mouse) pointer_.Report(m, *event.mouse);
    }
    while (!waiting_keys_.empty() && KeyboardPush(m.keyboard, waiting_keys_.front())) waiting_keys_.pop_front();
    return !events.empty();
}

}  // namespace

std::unique_ptr<Host> OpenTerminalHost(const HostOptions& options, std::string& error) {
    if (!EnterTerminalMode(options.machine.mouse, error)) return nullptr;
    auto host = std::make_unique<TerminalHost>();
    host->Present(Pc());
    return host;
}
