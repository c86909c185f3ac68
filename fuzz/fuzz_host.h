// A host for fuzzing: virtual time, no window, and input that ends every
// wait. After a short while the left button flickers up and down in a
// pseudo-random pattern (a fixed period could fall in step with the polls of
// a loop and never be seen), so a loop that looks for a button ("l0", "U")
// sees it and a wait for its release ends too.
//
// Some screens never end by design (a screen that jumps to itself is a
// kiosk loop), and some take long (loops replaying includes of themselves,
// each filling the screen), so a run that exceeds its budget of polls,
// virtual time or processor time is abandoned: the machine then unwinds with
// a ProgramEnd, which the fuzz target catches as a program's main would.
// Long work that never polls still breathes, so the processor-time budget
// holds there too; an input that outlasts it by far is a hang that the
// fuzzer reports.
//
// The work budget counts the processor time of the fuzzing thread, not the
// wall clock: on a machine busy with other work a wall-clock budget cut a
// third of the inputs short, so what an input explored depended on the load.
//
// The budgets are small on purpose: a fuzzer learns from many short runs,
// not from a few long ones, and what a loop does on its thousandth turn it
// already did on its tenth.
#pragma once

#include <time.h>

#include <chrono>

#include "machine/host.h"
#include "machine/machine.h"

// How much one input may do before it is abandoned.
struct FuzzBudget {
    uint64_t polls = 200;
    uint64_t virtualMs = 30 * 1000;
    std::chrono::milliseconds processorTime{10};
};

class FuzzHost : public Host {
public:
    explicit FuzzHost(FuzzBudget budget = {}) : budget_(budget) {}

    void Start() {
        polls_ = 0;
        nowMs_ = 0;
        deadline_ = ThreadTime() + budget_.processorTime;
    }
    void Poll(Machine& m) override {
        if (++polls_ > budget_.polls) Abandon();
        CheckDeadline();
        if (polls_ <= 64) return;
        noise_ = noise_ * 6364136223846793005ull + 1442695040888963407ull;
        m.mouse.buttons = (noise_ >> 62) & 1 ? kLeftButton : 0;
    }
    void Idle(Machine&) override { Advance(1); }
    // Effects wait after every step, 0 ms when the screen says so, and a
    // wait counts as a breath: the work budget is checked here too.
    void Delay(Machine&, uint32_t ms) override {
        CheckDeadline();
        Advance(ms);
    }
    uint64_t NowMs() const override { return nowMs_; }
    void Tone(uint32_t) override {}
    void Present(Machine&) override {}
    void Breathe(Machine&) override { CheckDeadline(); }

private:
    static void Abandon() { MachineAbandon(0); }
    static std::chrono::nanoseconds ThreadTime() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
    void CheckDeadline() const {
        if (ThreadTime() > deadline_) Abandon();
    }
    void Advance(uint64_t ms) {
        nowMs_ += ms;
        if (nowMs_ > budget_.virtualMs) Abandon();
    }

    FuzzBudget budget_;
    uint64_t polls_ = 0;
    uint64_t noise_ = 1;
    uint64_t nowMs_ = 0;
    std::chrono::nanoseconds deadline_{};
};
