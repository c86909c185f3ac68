// A clean machine and puzzle for each test, and a host that hands the
// puzzle its input one piece at a time, as a viewer would: a key or a
// change of the mouse buttons every few polls.
#pragma once

#include <gtest/gtest.h>

#include <deque>

#include "gfx/gfx.h"
#include "machine/machine.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_state.h"
#include "support/test_host.h"

class InputHost : public TestHost {
public:
    struct Input {
        bool isKey = true;
        KeyStroke key;
        uint8_t buttons = 0;
    };
    static Input Key(uint8_t ch, uint8_t scan = 0) { return {true, {ch, scan}, 0}; }
    static Input Buttons(uint8_t buttons) { return {false, {}, buttons}; }

    std::deque<Input> inputs;

    void Poll(Machine& m) override {
        TestHost::Poll(m);
        if (inputs.empty() || ++since_ < kPollsBetween) return;
        since_ = 0;
        const Input next = inputs.front();
        inputs.pop_front();
        if (next.isKey) {
            KeyboardPush(m.keyboard, next.key);
        } else {
            m.mouse.buttons = next.buttons;
        }
    }

private:
    static constexpr int kPollsBetween = 20;
    int since_ = 0;
};

class PuzzleTest : public testing::Test {
protected:
    void SetUp() override { Start(MachineOptions{}, 18); }
    void TearDown() override { AttachTestHost(); }

    // A fresh machine with `options` in `mode`, every pixel of the screen
    // its own value (within the mode's colours), and a fresh puzzle.
    void Start(const MachineOptions& options, int mode) {
        GfxReset(options);
        MachineAttachHost(&host_);
        ResetPuzzle();
        GfxSetMode(mode);
        Adapter& a = Pc().adapter;
        if (a.pages.empty()) return;
        const uint8_t mask = ColorMask(*a.info);
        for (size_t i = 0; i < a.pages[0].size(); ++i) a.pages[0][i] = static_cast<uint8_t>((i * 7 + i / 640) & mask);
    }

    InputHost host_;
};
