#include "hosts/terminal/terminal_host.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

#include "hosts/terminal/terminal_input.h"
#include "hosts/terminal/terminal_mode.h"
#include "hosts/terminal/terminal_paint.h"
#include "machine/machine.h"

namespace {

// At most about 60 paints a second while the program works; a wait paints
// at once.
constexpr uint64_t kPaintIntervalMs = 16;
// How long an idle poll waits for input: briefly while the program is
// timing something (it read the clock since its last poll), longer when it
// just waits for a key. Input ends the wait at once either way.
constexpr int kTimingWaitMs = 2;
constexpr int kIdleWaitMs = 50;
// Button changes not yet seen by the program; more than this is no viewer
// clicking.
constexpr size_t kMostQueuedButtonStates = 32;
// Keys beyond the machine's queue (a paste) wait here for room; more than
// this is dropped.
constexpr size_t kMostWaitingKeys = 4096;

uint64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

class TerminalHost : public Host {
public:
    TerminalHost() : start_ms_(MonotonicMs()) {
        TerminalSize(columns_, rows_);
    }
    ~TerminalHost() override { LeaveTerminalMode(); }

    void Poll(Machine& m) override {
        ReadInput(m);
        ShowNextButtonState(m);
    }

    void Idle(Machine& m) override {
        Paint(m);
        WaitForInput(timing_ ? kTimingWaitMs : kIdleWaitMs);
        timing_ = false;
        ReadInput(m);
    }

    void Delay(Machine& m, uint32_t ms) override {
        const uint64_t end = Now() + ms;
        for (uint64_t now = Now(); now < end && !MachineEndRequested(); now = Now()) {
            Paint(m);
            WaitForInput(static_cast<int>(std::min<uint64_t>(end - now, kIdleWaitMs)));
            ReadInput(m);
        }
    }

    uint64_t NowMs() const override {
        timing_ = true;
        return Now();
    }

    // The terminal has no speaker of ours; a bell for every tone would be
    // no tune either.
    void Tone(uint32_t) override {}

    void Present(Machine& m) override { Paint(m); }

    void Breathe(Machine& m) override {
        if (Now() - last_paint_ms_ >= kPaintIntervalMs) Paint(m);
        ReadInput(m);
    }

private:
    uint64_t Now() const { return MonotonicMs() - start_ms_; }

    void Paint(Machine& m) {
        if (TerminalNeedsRedraw()) {
            TerminalSize(columns_, rows_);
            painter_.Invalidate();
        }
        const std::string out = painter_.Paint(m.adapter, columns_, rows_);
        last_paint_ms_ = Now();
        WriteOut(out);
    }

    static void WriteOut(const std::string& out) {
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = write(STDOUT_FILENO, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // A terminal that went away takes nothing more; the hang-up
            // ends the program.
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }

    // Waits until input arrives, a signal comes or `ms` pass; an Esc that
    // waits to be told from a sequence is due sooner.
    void WaitForInput(int ms) {
        if (const std::optional<uint64_t> due = input_.EscapeDueMs()) {
            const uint64_t now = Now();
            ms = std::min<int>(ms, static_cast<int>(*due > now ? *due - now : 0));
        }
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        poll(&fd, 1, std::max(ms, 0));
    }

    void ReadInput(Machine& m) {
        char buffer[256];
        for (;;) {
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            input_.Feed(std::string_view(buffer, static_cast<size_t>(n)), Now());
            if (static_cast<size_t>(n) < sizeof buffer) break;
        }
        for (const TerminalEvent& event : input_.Take(Now())) {
            if (event.key && waiting_keys_.size() < kMostWaitingKeys) waiting_keys_.push_back(*event.key);
            if (event.mouse) MoveMouse(m, *event.mouse);
        }
        while (!waiting_keys_.empty() && KeyboardPush(m.keyboard, waiting_keys_.front())) waiting_keys_.pop_front();
    }

    void MoveMouse(Machine& m, const TerminalMouse& mouse) {
        if (!m.mouse.present) return;
        m.mouse.x = std::clamp(mouse.column, 0, std::max(0, m.adapter.width - 1));
        m.mouse.y = std::clamp(mouse.row, 0, std::max(0, m.adapter.height - 1));
        ChangeButtons(m, mouse.buttons);
    }

    // A click whose press and release come in one read would cancel out
    // before the program looked: a change of the buttons holds until one
    // whole poll has begun and ended after it, and later changes wait
    // their turn, so every click is seen once.
    void ChangeButtons(Machine& m, uint8_t buttons) {
        const uint8_t last = queued_buttons_.empty() ? m.mouse.buttons : queued_buttons_.back();
        if (buttons == last) return;
        if (queued_buttons_.empty() && polls_since_change_ >= 2) {
            m.mouse.buttons = buttons;
            polls_since_change_ = 0;
        } else if (queued_buttons_.size() < kMostQueuedButtonStates) {
            queued_buttons_.push_back(buttons);
        }
    }

    void ShowNextButtonState(Machine& m) {
        if (polls_since_change_ < 2) ++polls_since_change_;
        if (queued_buttons_.empty() || polls_since_change_ < 2) return;
        m.mouse.buttons = queued_buttons_.front();
        queued_buttons_.pop_front();
        polls_since_change_ = 0;
    }

    uint64_t start_ms_;
    uint64_t last_paint_ms_ = 0;
    mutable bool timing_ = false;
    int columns_ = 80, rows_ = 25;
    TerminalPainter painter_;
    TerminalInput input_;
    std::deque<KeyStroke> waiting_keys_;
    std::deque<uint8_t> queued_buttons_;
    int polls_since_change_ = 2;
};

}  // namespace

std::unique_ptr<Host> OpenTerminalHost(const HostOptions& options, std::string& error) {
    if (!EnterTerminalMode(options.machine.mouse, error)) return nullptr;
    auto host = std::make_unique<TerminalHost>();
    host->Present(Pc());
    return host;
}
