// When a host of real time (the window, the terminal) waits, and for how
// long: the program's delays kept to the clock, and the naps of idle polls
// that keep a waiting screen cheap without making the program late. Plain
// arithmetic over microseconds, kept apart from the hosts for tests.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

// At most about 60 presents a second.
inline constexpr uint64_t kFrameIntervalUs = 16000;

// The program's delays as one schedule, the way the old programs' timed
// loops meant them: a delay that begins soon after the one before ended
// (the program polled or drew a line in between) ends `ms` after that one's
// end, not after its own beginning. A series of short delays, autoscroll's
// 41 pauses of 2 ms a line, then takes the sum of its delays however late
// the host woke from each and however long the drawing in between took.
// A program that falls further behind than kMostBehindUs (held up by the
// machine, or busy with long work between two delays) starts a new
// schedule, so that it never rushes through what follows.
class DelaySchedule {
public:
    // A delay of `ms` begins at `now_us`; returns when it ends.
    uint64_t Begin(uint64_t now_us, uint32_t ms);

    static constexpr uint64_t kMostBehindUs = 50000;

private:
    bool scheduled_ = false;
    uint64_t last_end_us_ = 0;  // when the last delay was due to end
};

// What an idle poll (one that found no input) knows about itself.
struct IdlePoll {
    bool timed = false;          // it follows a delay: a step of a timed loop
    bool backToBack = false;     // it came right after the idle poll before
    bool unchanged = false;      // nothing the viewer sees changed since then
    bool buttonsQueued = false;  // button changes still wait to be shown
    bool clockRead = false;      // the program read the clock since its last poll
    uint64_t quietUs = 0;        // since the screen, a tone or input last changed
    std::optional<uint64_t> presentDueInUs;  // a changed screen is due to be shown
    std::optional<uint64_t> noticeEndsInUs;  // the title's notice goes then
};

// How long idle polls wait for the next event. A program that polls in a
// loop for input gets naps of up to kIdleWaitMs once a few polls in a row
// found nothing; one that watches the clock short naps, growing while
// nothing at all happens; a step of a timed loop none. A nap never runs
// past a present or the end of the title's notice that is due.
class IdlePolicy {
public:
    // The nap for `poll`, in milliseconds (0: none).
    uint32_t NapMs(const IdlePoll& poll);
    // An event came: the polls that follow count afresh.
    void Reset();

    static constexpr uint32_t kIdleWaitMs = 50;
    static constexpr uint32_t kTimingWaitMs = 2;
    static constexpr uint32_t kLongestTimingWaitMs = 20;
    static constexpr uint64_t kQuietBeforeGrowingUs = 1000000;
    static constexpr uint64_t kTimingWaitGrowthUs = 50000;  // 1 ms more per 50 ms of quiet
    // Polls that come back to back, with next to nothing done in between
    // and the screen unchanged, are a wait loop; a few in a row start the
    // naps. Polls between pieces of real work (drawing, reading files) are
    // spaced further apart and never nap.
    static constexpr int kSpinPolls = 3;
    static constexpr uint64_t kSpinGapUs = 300;

private:
    int streak_ = 0;
};

// What a host of real time remembers between its idle polls, so that each
// poll knows the facts of IdlePoll that come from the polls before it.
// `Shown` is what the viewer sees of the machine (the window's picture, the
// terminal's text), compared from one idle poll to the next.
template <class Shown>
class IdleWatch {
public:
    // The host began at `now_us`: the first poll is not back to back.
    void Start(uint64_t now_us) { last_end_us_ = now_us; }
    void ClockRead() const { clock_read_ = true; }
    // A delay ended at `now_us`: the next poll is a step of a timed loop.
    void DelayEnded(uint64_t now_us) {
        delayed_ = true;
        last_end_us_ = now_us;
    }
    // A tone began at `now_us`: the screen is not quiet.
    void Changed(uint64_t now_us) { last_change_us_ = now_us; }
    // Input came at `now_us`: the polls that follow count afresh.
    void InputCame(uint64_t now_us) {
        naps_.Reset();
        last_change_us_ = now_us;
    }

    // An idle poll begins at `now_us` with `shown` on the screen; the host
    // adds what only it knows and asks NapMs.
    IdlePoll Begin(uint64_t now_us, const Shown& shown) {
        IdlePoll poll;
        poll.timed = std::exchange(delayed_, false);
        poll.backToBack = now_us - last_end_us_ < IdlePolicy::kSpinGapUs;
        poll.unchanged = shown == last_shown_;
        if (!poll.unchanged) last_change_us_ = now_us;
        poll.clockRead = clock_read_;
        poll.quietUs = now_us - last_change_us_;
        return poll;
    }
    uint32_t NapMs(const IdlePoll& poll) { return naps_.NapMs(poll); }
    // The idle poll, its nap included, ended at `now_us` with `shown`.
    void End(uint64_t now_us, Shown shown) {
        clock_read_ = false;
        last_shown_ = std::move(shown);
        last_end_us_ = now_us;
    }

private:
    IdlePolicy naps_;
    mutable bool clock_read_ = false;  // the program read the clock since the last idle poll
    bool delayed_ = false;             // a delay came since the last idle poll
    uint64_t last_end_us_ = 0;
    Shown last_shown_{};
    uint64_t last_change_us_ = 0;      // the screen changed, a tone began or input came
};
