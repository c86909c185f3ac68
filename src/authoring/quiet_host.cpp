/*
 * Keeps virtual time, the simulated mouse button and the time budgets for screens run unattended;
 * both moving time on and polling check the real-time deadline.
 */
#include "authoring/quiet_host.h"

#include "machine/keyboard.h"
#include "machine/machine.h"

void QuietHost::StartScreen(bool limited) {
    limited_ = limited;
    screenStartMs_ = nowMs_;
    noise_ = 1;
    deadline_ = std::chrono::steady_clock::now() + kRealBudget;
}

void QuietHost::Poll(Machine& m) {
    CheckDeadline();
    noise_ = noise_ * 6364136223846793005ull + 1442695040888963407ull;
    // Takes a high bit, since the low bits of such a multiply-and-add generator repeat after short
    // periods.
    const bool down = (noise_ >> 62) & 1;
    m.mouse.buttons = down ? kRightButton : 0;
}

void QuietHost::Advance(uint64_t ms) {
    nowMs_ += ms;
    if (limited_ && nowMs_ - screenStartMs_ > kVirtualBudgetMs) MachineAbandon(kAbandonedStatus);
    CheckDeadline();
}

void QuietHost::CheckDeadline() const {
    if (limited_ && std::chrono::steady_clock::now() > deadline_) MachineAbandon(kAbandonedStatus);
}
