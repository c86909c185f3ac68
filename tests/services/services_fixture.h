// A clean machine and display layer for each test, and a scriptable host
// for the tests that wait for input to change.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "gfx/state.h"
#include "machine/machine.h"
#include "services/init.h"
#include "services/state.h"
#include "support/test_host.h"

// A host that carries out actions at given poll counts (a button released
// after a few polls, a key arriving later), so loops that wait for input
// can be seen ending. Time is virtual: each idle poll lets 1 ms pass.
class ScriptedHost : public TestHost {
public:
    using Action = std::function<void(Machine&)>;

    // Runs `action` during poll number `poll` (counted from 1).
    void At(int poll, Action action) { actions_[poll].push_back(std::move(action)); }

    int polls() const { return polls_; }

    void Poll(Machine& m) override {
        TestHost::Poll(m);
        ++polls_;
        auto it = actions_.find(polls_);
        if (it == actions_.end()) return;
        for (Action& action : it->second) action(m);
    }

private:
    std::map<int, std::vector<Action>> actions_;
    int polls_ = 0;
};

class ServicesTest : public testing::Test {
protected:
    void SetUp() override { StartMachine(MachineOptions{}); }
    void TearDown() override { AttachTestHost(); }

    // A fresh machine with `options`, the display layer as after start-up.
    static void StartMachine(const MachineOptions& options) { ServicesReset(options); }

    static MachineOptions WithAdapter(AdapterKind kind) {
        MachineOptions options;
        options.adapter = kind;
        return options;
    }

    static MachineOptions WithoutMouse() {
        MachineOptions options;
        options.mouse = false;
        return options;
    }

    static void PushKey(uint8_t ch, uint8_t scan = 0) { KeyboardPush(Pc().keyboard, KeyStroke{ch, scan}); }
    static void PushExtended(uint8_t scan) { PushKey(0, scan); }

    // Visible page, one byte per pixel.
    static std::vector<uint8_t>& Page0() { return Pc().adapter.pages.at(0); }
    static int PixelAt(int x, int y) { return Page0().at(static_cast<size_t>(y * Pc().adapter.width + x)); }
};
