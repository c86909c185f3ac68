// The host of a presentation run with nobody watching (the checker and the
// archive export): no window, virtual time that jumps over every wait, and
// a right mouse button that goes up and down in a fixed pseudo-random
// pattern. Whatever a screen waits for ends that way, as a viewer's right
// click would end it: a Live Text window is left on the page it opened on,
// a typed answer is given up empty, "U" and "l0" see a button. The pattern
// (rather than a button held down) lets a wait for the button's release end
// too, and starting it afresh for each screen makes every screen come out
// the same whatever was run before it.
//
// A screen that keeps the machine busy past its budget of virtual or real
// time is abandoned: the machine unwinds with a ProgramEnd (closed false),
// which the caller catches.
#pragma once

#include <chrono>
#include <cstdint>

#include "machine/host.h"

class QuietHost : public Host {
public:
    // A fresh pattern and fresh budgets, before each screen; without
    // `limited`, no budget at all (the checker's work is bounded by itself).
    void StartScreen(bool limited = true);

    void Poll(Machine& m) override;
    void Idle(Machine&) override { Advance(1); }
    void Delay(Machine&, uint32_t ms) override { Advance(ms); }
    uint64_t NowMs() const override { return nowMs_; }
    void Tone(uint32_t) override {}
    void Present(Machine&) override {}
    void Breathe(Machine&) override { CheckDeadline(); }
    // Programs are never started with nobody watching; nothing to wait for.
    void AwaitChild(Machine&) override { CheckDeadline(); }

    // Status of ProgramEnd for a screen that ran past its budget.
    static constexpr int kAbandonedStatus = 3;

private:
    static constexpr uint64_t kVirtualBudgetMs = 30 * 60 * 1000;
    static constexpr std::chrono::seconds kRealBudget{30};

    void Advance(uint64_t ms);
    void CheckDeadline() const;

    uint64_t nowMs_ = 0;
    uint64_t screenStartMs_ = 0;
    uint64_t noise_ = 1;
    bool limited_ = true;
    std::chrono::steady_clock::time_point deadline_{};
};
