#include <gtest/gtest.h>

#include "hosts/host_clock.h"

namespace {

// Runs `count` delays of `ms`, each followed by `work_us` of the program's
// own work; a delay that has time to wait wakes `late_us` after its end.
// Returns the time taken.
uint64_t RunDelays(DelaySchedule& s, int count, uint32_t ms, uint64_t late_us, uint64_t work_us) {
    uint64_t now = 0;
    for (int i = 0; i < count; ++i) {
        const uint64_t deadline = s.Begin(now, ms);
        if (deadline > now) now = deadline + late_us;
        now += work_us;
    }
    return now;
}

TEST(DelaySchedule, ASeriesTakesTheSumOfItsDelays) {
    // 41 ticks of 2 ms: autoscroll's line at speed 5, 82 ms.
    const struct {
        const char* label;
        uint64_t late_us, work_us, expected_us;
    } cases[] = {
        {"on time", 0, 0, 82000},
        // Only what follows the last delay stays.
        {"late from each by 0.7 ms", 700, 0, 82000 + 700},
        {"late from each by more than a delay", 3000, 0, 82000 + 3000},
        {"drawing for 1.5 ms after each", 0, 1500, 82000 + 1500},
        {"both", 700, 1500, 82000 + 700 + 1500},
        // 60 ms behind at once is too far: each delay starts afresh.
        {"held up beyond catching up", 60000, 0, 41 * (2000 + 60000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DelaySchedule s;
        EXPECT_EQ(RunDelays(s, 41, 2, c.late_us, c.work_us), c.expected_us);
    }
}

TEST(DelaySchedule, ADelayAfterLongWorkStartsAfresh) {
    DelaySchedule s;
    EXPECT_EQ(s.Begin(1000, 100), 101000u);
    // Within the bound, the next delay goes on from the last one's end...
    EXPECT_EQ(s.Begin(101000 + DelaySchedule::kMostBehindUs, 100), 201000u);
    // ...beyond it, from its own beginning.
    EXPECT_EQ(s.Begin(201001 + DelaySchedule::kMostBehindUs, 100), 301001u + DelaySchedule::kMostBehindUs);
    // Zero delays keep the schedule where it is.
    const uint64_t end = 301001 + DelaySchedule::kMostBehindUs;
    EXPECT_EQ(s.Begin(end + 10, 0), end);
    EXPECT_EQ(s.Begin(end + 20, 5), end + 5000);
}

IdlePoll Spinning() {
    IdlePoll p;
    p.backToBack = true;
    p.unchanged = true;
    return p;
}

TEST(IdlePolicy, OnlyPollsThatKeepFindingNothingNap) {
    IdlePolicy policy;
    for (int i = 1; i < IdlePolicy::kSpinPolls; ++i) EXPECT_EQ(policy.NapMs(Spinning()), 0u) << i;
    EXPECT_EQ(policy.NapMs(Spinning()), IdlePolicy::kIdleWaitMs);
    EXPECT_EQ(policy.NapMs(Spinning()), IdlePolicy::kIdleWaitMs);
    // Anything else starts the count again.
    const struct {
        const char* label;
        void (*change)(IdlePoll&);
    } breaks[] = {
        {"a step of a timed loop", [](IdlePoll& p) { p.timed = true; }},
        {"after real work", [](IdlePoll& p) { p.backToBack = false; }},
        {"the screen changed", [](IdlePoll& p) { p.unchanged = false; }},
        {"button changes wait", [](IdlePoll& p) { p.buttonsQueued = true; }},
    };
    for (const auto& b : breaks) {
        SCOPED_TRACE(b.label);
        IdlePoll p = Spinning();
        b.change(p);
        EXPECT_EQ(policy.NapMs(p), 0u);
        for (int i = 1; i < IdlePolicy::kSpinPolls; ++i) EXPECT_EQ(policy.NapMs(Spinning()), 0u);
        EXPECT_GT(policy.NapMs(Spinning()), 0u);
    }
}

TEST(IdlePolicy, ATimedLoopNeverNapsHoweverLongItRuns) {
    IdlePolicy policy;
    IdlePoll p = Spinning();
    p.timed = true;
    p.clockRead = true;
    p.quietUs = 60000000;
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(policy.NapMs(p), 0u);
}

TEST(IdlePolicy, AClockWatcherNapsBrieflyLongerWhenAllIsQuiet) {
    const struct {
        uint64_t quietUs;
        uint32_t napMs;
    } cases[] = {
        {0, 2}, {999999, 2}, {1000000, 2}, {1050000, 3}, {1500000, 12}, {1900000, 20}, {60000000, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quietUs);
        IdlePolicy policy;
        IdlePoll p = Spinning();
        p.clockRead = true;
        p.quietUs = c.quietUs;
        uint32_t nap = 0;
        for (int i = 0; i < IdlePolicy::kSpinPolls; ++i) nap = policy.NapMs(p);
        EXPECT_EQ(nap, c.napMs);
    }
}

TEST(IdlePolicy, ANapEndsWhenAPresentOrTheNoticeIsDue) {
    const struct {
        const char* label;
        std::optional<uint64_t> present, notice;
        uint32_t napMs;
    } cases[] = {
        {"nothing due", {}, {}, 50},
        {"a present in 5.2 ms", 5200, {}, 6},
        {"a present now still waits 1 ms", 0, {}, 1},
        {"the notice in 30 ms", {}, 30000, 30},
        {"the sooner of both", 12000, 4000, 4},
        {"both later than the nap", 90000, 70000, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        IdlePolicy policy;
        IdlePoll p = Spinning();
        p.presentDueInUs = c.present;
        p.noticeEndsInUs = c.notice;
        uint32_t nap = 0;
        for (int i = 0; i < IdlePolicy::kSpinPolls; ++i) nap = policy.NapMs(p);
        EXPECT_EQ(nap, c.napMs);
    }
}

// The bookkeeping between idle polls, with a number for what is shown.
TEST(IdleWatch, EachPollKnowsWhatCameSinceTheOneBefore) {
    IdleWatch<int> watch;
    watch.Start(1000);
    IdlePoll p = watch.Begin(1100, 0);
    EXPECT_TRUE(p.backToBack);
    EXPECT_TRUE(p.unchanged);
    EXPECT_FALSE(p.timed);
    EXPECT_FALSE(p.clockRead);
    watch.End(1150, 0);

    // Real work between two polls: not back to back.
    p = watch.Begin(1150 + IdlePolicy::kSpinGapUs, 0);
    EXPECT_FALSE(p.backToBack);
    watch.End(5000, 0);

    // A delay and a reading of the clock count for the next poll only.
    watch.ClockRead();
    watch.DelayEnded(6000);
    p = watch.Begin(6100, 0);
    EXPECT_TRUE(p.timed);
    EXPECT_TRUE(p.clockRead);
    EXPECT_TRUE(p.backToBack);
    watch.End(6150, 0);
    p = watch.Begin(6200, 0);
    EXPECT_FALSE(p.timed);
    EXPECT_FALSE(p.clockRead);
    EXPECT_EQ(p.quietUs, 6200u);
    watch.End(6250, 0);
}

TEST(IdleWatch, QuietCountsFromTheLastChangeToneOrInput) {
    IdleWatch<int> watch;
    IdlePoll p = watch.Begin(1000, 7);  // a new screen
    EXPECT_FALSE(p.unchanged);
    EXPECT_EQ(p.quietUs, 0u);
    watch.End(1000, 7);
    EXPECT_EQ(watch.Begin(4000, 7).quietUs, 3000u);
    watch.End(4000, 7);
    watch.Changed(5000);  // a tone
    EXPECT_EQ(watch.Begin(8000, 7).quietUs, 3000u);
    watch.End(8000, 7);

    // Input also starts the count of spinning polls again.
    for (int i = 0; i < IdlePolicy::kSpinPolls; ++i) {
        p = watch.Begin(8100 + i * 10, 7);
        watch.NapMs(p);
        watch.End(8100 + i * 10, 7);
    }
    EXPECT_GT(watch.NapMs(watch.Begin(8200, 7)), 0u);
    watch.End(8200, 7);
    watch.InputCame(8250);
    p = watch.Begin(8260, 7);
    EXPECT_EQ(p.quietUs, 10u);
    EXPECT_EQ(watch.NapMs(p), 0u);
}

}  // namespace
