// A clean machine in a graphics mode, a temporary folder as the current
// folder for screen files, and a host that records waits and tones and can
// hand in a key once a given number of waits has passed.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/reader.h"
#include "engine/screen.h"
#include "gfx/state.h"
#include "machine/machine.h"
#include "services/init.h"
#include "services/state.h"
#include "services/video_mode.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

// The bounding box and count of every pixel of `color` on the visible page,
// in columns x0..x1.
struct InkBounds {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
};

inline InkBounds InkBox(int color, int x0 = 0, int x1 = 1 << 30) {
    InkBounds b;
    const Adapter& a = Pc().adapter;
    for (int y = 0; y < a.height; ++y) {
        for (int x = std::max(x0, 0); x < std::min(x1 + 1, a.width); ++x) {
            if (a.pages.at(0)[static_cast<size_t>(y * a.width + x)] != color) continue;
            b.minX = std::min(b.minX, x);
            b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y);
            b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    }
    return b;
}

class RecordingHost : public Host {
public:
    struct ToneEvent {
        uint32_t hz;
        uint64_t atMs;
        bool operator==(const ToneEvent&) const = default;
    };

    std::vector<uint32_t> delays;
    std::vector<ToneEvent> tones;
    // A key (character `keyChar`) arrives at the first poll after this many
    // delays (-1 never), or at the first poll at or after keyAtMs. With
    // randomKeys, a key arrives at about every fourth poll (never at every
    // poll: discarding input reads until nothing is waiting).
    int keyAfterDelays = -1;
    uint64_t keyAtMs = UINT64_MAX;
    bool randomKeys = false;
    uint8_t keyChar = 'k';

    void Poll(Machine& m) override {
        bool due = (keyAfterDelays >= 0 && static_cast<int>(delays.size()) >= keyAfterDelays) ||
                   now_ >= keyAtMs;
        if (due) {
            keyAfterDelays = -1;
            keyAtMs = UINT64_MAX;
        }
        if (due || (randomKeys && rng_() % 4 == 0)) {
            KeyboardPush(m.keyboard, KeyStroke{keyChar, 0});
        }
    }
    void Idle(Machine&) override { ++now_; }
    void Delay(Machine&, uint32_t ms) override {
        delays.push_back(ms);
        now_ += ms;
    }
    uint64_t NowMs() const override { return now_; }
    void Tone(uint32_t hz) override { tones.push_back({hz, now_}); }
    void Present(Machine&) override {}
    void Breathe(Machine&) override {}

private:
    uint64_t now_ = 0;
    std::minstd_rand rng_{7};
};

class EngineTest : public testing::Test {
protected:
    void SetUp() override {
        char cwd[PATH_MAX] = {};
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        oldDir_ = cwd;
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
        StartMode(16);
    }

    void TearDown() override {
        AttachTestHost();
        EngineReset(MachineOptions{});
        ASSERT_EQ(chdir(oldDir_.c_str()), 0);
    }

    // A fresh machine, display layer and engine in `mode`, with the host.
    void StartMode(int mode) {
        AttachTestHost();
        EngineReset(MachineOptions{});
        ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(mode)));
        AttachRecordingHost();
    }

    // A fresh recording host, attached.
    void AttachRecordingHost() {
        host_ = RecordingHost{};
        MachineAttachHost(&host_);
    }

    void Write(const std::string& name, const std::string& content) { dir_.Write(name, content); }

    void Run(const std::string& name) {
        Engine().ScreenFileName = name;
        RunScreen("");
    }

    // Every line of a file as the reader hands them out.
    std::vector<std::string> ReadAllLines(const std::string& name) {
        Engine().ScreenFileName = name;
        OpenScreenFile();
        std::vector<std::string> lines;
        while (Reader().BytesLeft > 0) {
            ReadScreenLine();
            lines.push_back(Engine().ScreenLine);
        }
        CloseScreenFile();
        return lines;
    }

    // The visible page.
    static const std::vector<uint8_t>& Page0() { return Pc().adapter.pages.at(0); }
    static int Pixel(int x, int y) {
        const Adapter& a = Pc().adapter;
        if (x < 0 || y < 0 || x >= a.width || y >= a.height) return -1;
        return Page0()[static_cast<size_t>(y * a.width + x)];
    }
    static int CountInk() {
        int n = 0;
        for (uint8_t p : Page0()) n += p != 0;
        return n;
    }

    RecordingHost host_;
    TempDir dir_;

private:
    std::string oldDir_;
};
