// The host of unit tests: virtual time from 0 and no input of its own. The
// test main attaches a fresh one before every test, so machine calls always
// have a host; fixtures that script input attach hosts of their own.
//
// A test whose code waits for input that never comes fails, after a million
// polls, instead of hanging: the run is abandoned and the ProgramEnd that
// unwinds it shows as an exception in the test body.
#pragma once

#include <cstdint>

#include "machine/host.h"

class TestHost : public Host {
public:
    void Poll(Machine& m) override;
    // As headless: an idle poll costs 1 ms, unless it follows a delay.
    void Idle(Machine&) override {
        if (!delayed_) ++nowMs_;
        delayed_ = false;
    }
    void Delay(Machine&, uint32_t ms) override {
        nowMs_ += ms;
        delayed_ = true;
    }
    uint64_t NowMs() const override { return nowMs_; }
    void Tone(uint32_t) override {}
    void Present(Machine&) override {}
    void Breathe(Machine&) override {}

private:
    static constexpr uint64_t kPollLimit = 1000000;
    uint64_t polls_ = 0;
    uint64_t nowMs_ = 0;
    bool delayed_ = false;
};

// Attaches a fresh TestHost (the test main does this before every test).
void AttachTestHost();
