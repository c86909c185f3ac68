// The headless host: no window, virtual time from 0, input from a script.
//
// Script steps are carried out when the program polls its input or waits
// (Poll, Idle, Delay) once the virtual clock has reached them. A poll that
// finds nothing lets 1 ms pass, unless it is a step of a timed loop (it
// comes right after a delay): then the loop's time is its delays alone, as
// in a window, so autoscroll at speed 5 takes its 82 ms a line. A loop of
// zero delays would thus let no time pass at all; every hundredth of its
// polls in a row costs 1 ms, so that it too reaches the end below. When the
// script is used up and the program has polled on for 10 s of virtual
// time, the run ends with exit status 3 and a line on standard error naming
// the last step, so that a script that forgot a key fails instead of
// hanging. Work that goes on for 10 s of real time without polling at all
// (virtual time stands still meanwhile, so no step could ever fall due)
// ends the run the same way.
//
// A `mouse X Y` step puts the pointer at (X, Y); while the program reads
// the mouse's motion it moves the mouse by the step's distance from the
// pointer's last place instead (from the mouse's own place, before the
// first step), as the window does.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "hosts/headless/script.h"
#include "machine/host.h"
#include "machine/keyboard.h"

inline constexpr uint64_t kIdleLimitMs = 10000;
inline constexpr int kScriptUsedUpStatus = 3;
// Polls right after delays that let no time pass, in a row, for each one
// that costs 1 ms.
inline constexpr int kFreePollsPerMs = 100;

class HeadlessHost : public Host {
public:
    // `program` names the program in messages ("kalder: ...").
    HeadlessHost(Script script, std::string program);

    void Poll(Machine& m) override;
    void Idle(Machine& m) override;
    void Delay(Machine& m, uint32_t ms) override;
    uint64_t NowMs() const override { return now_ms_; }
    void Tone(uint32_t) override {}
    void Present(Machine&) override {}
    void Breathe(Machine& m) override;
    // A child costs no virtual time, and waiting for it is not busy work.
    void AwaitChild(Machine&) override { Polled(); }

    // Real time that work without a poll may take before the run gives up
    // (10 s unless set).
    void SetBusyLimit(uint64_t ms) { busy_limit_ms_ = ms; }

private:
    void CarryOutDueSteps(Machine& m);
    void CarryOut(Machine& m, const ScriptStep& step);
    void SetButton(Machine& m, uint8_t button, bool down);
    void MovePointer(Machine& m, int x, int y);
    void FollowMotionReading(Machine& m);
    bool IdlePollCostsTime();
    void FeedKeys(Machine& m);
    bool UsedUp() const;
    void EndIfForgotten();
    void Polled();

    Script script_;
    std::string program_;
    uint64_t now_ms_ = 0;
    size_t next_ = 0;                 // next step to carry out
    uint8_t click_button_ = 0;        // a click's button, released at the next step
    uint64_t last_release_due_ms_ = 0;  // when a click that ended the script lets go
    std::deque<KeyStroke> keys_;      // keys due but not yet in the machine's queue
    std::optional<uint64_t> waiting_since_ms_;  // first poll after the script was used up
    uint64_t last_poll_real_us_ = 0;  // real time of the last poll, idle or delay
    uint64_t busy_limit_ms_ = kIdleLimitMs;
    bool delayed_ = false;            // a delay came since the last idle poll
    int free_polls_ = 0;              // idle polls in a row that let no time pass
    struct Point {
        int x = 0, y = 0;
    };
    std::optional<Point> pointer_;    // where the last `mouse` step put the pointer
    bool reading_motion_ = false;     // the program read motion at the last poll
};
