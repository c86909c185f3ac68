// The headless host: no window, virtual time from 0, input from a script.
//
// Script steps are carried out when the program polls its input or waits
// (Poll, Idle, Delay) once the virtual clock has reached them. A poll that
// finds nothing lets 1 ms pass. When the script is used up and the program
// has polled on for 10 s of virtual time, the run ends with exit status 3
// and a line on standard error naming the last step, so that a script that
// forgot a key fails instead of hanging. Work that goes on for 10 s of real
// time without polling at all (virtual time stands still meanwhile, so no
// step could ever fall due) ends the run the same way.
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
    uint64_t last_poll_real_ms_ = 0;
    uint64_t busy_limit_ms_ = kIdleLimitMs;  // real time of the last poll, idle or delay
};
