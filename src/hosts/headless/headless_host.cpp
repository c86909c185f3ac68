#include "hosts/headless/headless_host.h"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "hosts/png_writer.h"
#include "machine/frame.h"
#include "machine/machine.h"
#include "machine/monotonic_clock.h"

HeadlessHost::HeadlessHost(Script script, std::string program)
    : script_(std::move(script)), program_(std::move(program)), last_poll_real_us_(MonotonicUs()) {}

void HeadlessHost::Polled() { last_poll_real_us_ = MonotonicUs(); }

void HeadlessHost::Poll(Machine& m) {
    Polled();
    FollowMotionReading(m);
    CarryOutDueSteps(m);
    EndIfForgotten();
}

void HeadlessHost::Idle(Machine& m) {
    Polled();
    if (IdlePollCostsTime()) {
        ++now_ms_;
        free_polls_ = 0;
    }
    CarryOutDueSteps(m);
}

// A poll between the steps of a timed loop is free, but a loop of zero
// delays must still let time pass now and then.
bool HeadlessHost::IdlePollCostsTime() {
    const bool timed = delayed_;
    delayed_ = false;
    return !timed || ++free_polls_ >= kFreePollsPerMs;
}

// Breaths let no virtual time pass, so that what a run shows never depends
// on how fast the machine draws.
void HeadlessHost::Breathe(Machine&) {
    // In microseconds: whole milliseconds could cut the limit short.
    if (MachineEnding() || MonotonicUs() - last_poll_real_us_ < busy_limit_ms_ * 1000u) return;
    std::fprintf(stderr, "%s: the program worked for %llu ms without asking for input\n", program_.c_str(),
                 static_cast<unsigned long long>(busy_limit_ms_));
    MachineAbandon(kScriptUsedUpStatus);
}

void HeadlessHost::Delay(Machine& m, uint32_t ms) {
    Polled();
    delayed_ = true;
    if (ms > 0) free_polls_ = 0;
    const uint64_t end = now_ms_ + ms;
    // Steps that fall due during the delay happen at their own time, so a
    // snapshot taken in the middle of an animation shows that moment.
    while (next_ < script_.steps.size() && script_.steps[next_].dueMs <= end) {
        now_ms_ = std::max(now_ms_, script_.steps[next_].dueMs);
        CarryOutDueSteps(m);
    }
    now_ms_ = end;
    CarryOutDueSteps(m);
}

void HeadlessHost::CarryOutDueSteps(Machine& m) {
    while (next_ < script_.steps.size() && script_.steps[next_].dueMs <= now_ms_) {
        if (click_button_) {
            SetButton(m, click_button_, false);
            click_button_ = 0;
        }
        CarryOut(m, script_.steps[next_]);
        ++next_;
        if (next_ == script_.steps.size()) last_release_due_ms_ = script_.steps.back().dueMs + kStepSpacingMs;
    }
    if (click_button_ && next_ == script_.steps.size() && now_ms_ >= last_release_due_ms_) {
        SetButton(m, click_button_, false);
        click_button_ = 0;
    }
    FeedKeys(m);
}

void HeadlessHost::CarryOut(Machine& m, const ScriptStep& step) {
    switch (step.kind) {
        case StepKind::Key:
        case StepKind::Type:
            keys_.insert(keys_.end(), step.keys.begin(), step.keys.end());
            break;
        case StepKind::Mouse:
            MovePointer(m, step.x, step.y);
            break;
        case StepKind::Press:
            SetButton(m, step.button, true);
            break;
        case StepKind::Release:
            SetButton(m, step.button, false);
            break;
        case StepKind::Click:
            SetButton(m, step.button, true);
            if (m.mouse.present) click_button_ = step.button;
            break;
        case StepKind::Wait:
            break;
        case StepKind::Snap: {
            Frame frame;
            ComposeFrame(m, frame);
            std::string error;
            if (!WriteIndexedPng(step.file, frame, error)) {
                std::fprintf(stderr, "%s: script line %d: %s\n", program_.c_str(), step.line, error.c_str());
            }
            break;
        }
    }
}

namespace {

void PlaceMouse(Machine& m, int x, int y) {
    m.mouse.x = std::clamp(x, 0, std::max(0, m.adapter.width - 1));
    m.mouse.y = std::clamp(y, 0, std::max(0, m.adapter.height - 1));
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}

}  // namespace

// The viewer's pointer goes to (x, y); the mouse follows it there, or by
// the same distance while the program reads motion.
void HeadlessHost::MovePointer(Machine& m, int x, int y) {
    if (!m.mouse.present) return;
    if (m.mouse.readsMotion) {
        const Point from = pointer_.value_or(Point{m.mouse.x, m.mouse.y});
        PlaceMouse(m, m.mouse.x + x - from.x, m.mouse.y + y - from.y);
    } else {
        PlaceMouse(m, x, y);
    }
    pointer_ = Point{x, y};
}

// When the program stops reading motion, the mouse is where the viewer's
// pointer is again.
void HeadlessHost::FollowMotionReading(Machine& m) {
    if (reading_motion_ && !m.mouse.readsMotion && pointer_ && m.mouse.present) {
        PlaceMouse(m, pointer_->x, pointer_->y);
    }
    reading_motion_ = m.mouse.readsMotion;
}

void HeadlessHost::SetButton(Machine& m, uint8_t button, bool down) {
    if (!m.mouse.present) return;
    m.mouse.buttons = down ? (m.mouse.buttons | button) : (m.mouse.buttons & ~button);
}

// The machine's queue holds 64 keys; keys that come while the program reads
// none wait here for room instead of being cut off.
void HeadlessHost::FeedKeys(Machine& m) {
    while (!keys_.empty() && KeyboardPush(m.keyboard, keys_.front())) keys_.pop_front();
}

bool HeadlessHost::UsedUp() const {
    return next_ == script_.steps.size() && click_button_ == 0 && keys_.empty();
}

// The wait is counted from the first poll that finds the script used up.
void HeadlessHost::EndIfForgotten() {
    if (MachineEnding()) return;
    if (!UsedUp()) {
        waiting_since_ms_.reset();
        return;
    }
    if (!waiting_since_ms_) waiting_since_ms_ = now_ms_;
    if (now_ms_ < *waiting_since_ms_ + kIdleLimitMs) return;
    if (script_.steps.empty()) {
        std::fprintf(stderr, "%s: no input script, and the program waited %llu ms for input\n",
                     program_.c_str(), static_cast<unsigned long long>(kIdleLimitMs));
    } else {
        const ScriptStep& last = script_.steps.back();
        std::fprintf(stderr, "%s: script used up after line %d (%s); the program waited %llu ms for more input\n",
                     program_.c_str(), last.line, last.text.c_str(),
                     static_cast<unsigned long long>(kIdleLimitMs));
    }
    MachineAbandon(kScriptUsedUpStatus);
}
