#include "hosts/host_clock.h"

#include <algorithm>

uint64_t DelaySchedule::Begin(uint64_t now_us, uint32_t ms) {
    const bool follows = scheduled_ && now_us <= last_end_us_ + kMostBehindUs;
    last_end_us_ = (follows ? last_end_us_ : now_us) + uint64_t{ms} * 1000;
    scheduled_ = true;
    return last_end_us_;
}

uint32_t IdlePolicy::NapMs(const IdlePoll& poll) {
    // Queued button states are shown poll by poll; a nap would delay them.
    const bool spinning = poll.backToBack && poll.unchanged && !poll.buttonsQueued && !poll.timed;
    streak_ = spinning ? streak_ + 1 : 0;
    if (streak_ < kSpinPolls) return 0;
    uint32_t nap = kIdleWaitMs;
    if (poll.clockRead) {
        nap = kTimingWaitMs;
        if (poll.quietUs >= kQuietBeforeGrowingUs) {
            const uint64_t grown = kTimingWaitMs + (poll.quietUs - kQuietBeforeGrowingUs) / kTimingWaitGrowthUs;
            nap = static_cast<uint32_t>(std::min<uint64_t>(grown, kLongestTimingWaitMs));
        }
    }
    // Never past what is due, and at least 1 ms: the wait counts whole ones.
    for (const std::optional<uint64_t>& due : {poll.presentDueInUs, poll.noticeEndsInUs}) {
        if (due) nap = static_cast<uint32_t>(std::clamp<uint64_t>((*due + 999) / 1000, 1, nap));
    }
    return nap;
}

void IdlePolicy::Reset() { streak_ = 0; }
