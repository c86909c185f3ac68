// The dissolve: every pixel ends in the current colour, the change spreads
// over the whole screen in steps with the asked-for pauses, and the order is
// the same every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "draw_test_support.h"
#include "gfx/fade.h"
#include "machine/host.h"
#include "support/test_host.h"

using drawtest::CountColor;
using drawtest::StartMode;

namespace {

// A host that records every pause and what page 0 looked like at it.
class RecordingHost : public Host {
public:
    // Both lists gain one entry per Delay call, so frames[i] is the screen as it stood at
    // pauses[i].
    std::vector<uint32_t> pauses;
    std::vector<std::vector<uint8_t>> frames;

    void Poll(Machine&) override {}
    void Idle(Machine&) override {}
    // Nothing really waits here: the pause only moves the clock that NowMs reports. The page is
    // copied because later steps go on changing it.
    void Delay(Machine& m, uint32_t ms) override {
        pauses.push_back(ms);
        const uint8_t* page = AdapterPage(m.adapter, 0);
        frames.emplace_back(page, page + m.adapter.width * m.adapter.height);
        now_ += ms;
    }
    uint64_t NowMs() const override { return now_; }
    void Tone(uint32_t) override {}
    void Present(Machine&) override {}
    void Breathe(Machine&) override {}

private:
    uint64_t now_ = 0;
};

class GfxFade : public testing::Test {
protected:
    RecordingHost host;
    void Attach() { MachineAttachHost(&host); }
    // The recording host is a member of the fixture and dies with it, so the machine must be given
    // another host before that.
    void TearDown() override { AttachTestHost(); }
};

// Fills page 0 with noise that repeats for a given seed. The mask keeps each value within the
// colours of the mode.
void Scatter(int seed) {
    std::mt19937 rng(seed);
    const Adapter& a = Pc().adapter;
    uint8_t* p = AdapterPage(Pc().adapter, 0);
    for (int i = 0; i < a.width * a.height; ++i) p[i] = static_cast<uint8_t>(rng()) & ColorMask(*a.info);
}

TEST_F(GfxFade, EveryPixelEndsInTheCurrentColour) {
    struct Case {
        AdapterKind kind;
        // The value pixels hold afterwards can differ from the colour set: in mode 6, colour 15 is
        // stored as 1.
        int mode, color, stored;
    };
    for (Case c : {Case{AdapterKind::Svga, 18, 9, 9}, Case{AdapterKind::Svga, 19, 201, 201},
                   Case{AdapterKind::Svga, 16, 12, 12},  // 350 rows: the last blocks are cut
                   Case{AdapterKind::Svga, 27, 33, 33}, Case{AdapterKind::Svga, 6, 15, 1},
                   Case{AdapterKind::Svga, 4, 3, 3}, Case{AdapterKind::Hercules, 11, 1, 1},
                   Case{AdapterKind::Svga, 22, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        MachineOptions options;
        options.adapter = c.kind;
        GfxReset(options);
        GfxSetMode(c.mode);
        // Stops here if the mode was not taken, as the count below would then describe another
        // screen.
        ASSERT_EQ(GfxGetMode(), c.mode);
        Scatter(c.mode);
        GfxSetColor(c.color);
        GfxFadeOut(0);
        EXPECT_EQ(CountColor(c.stored), Pc().adapter.width * Pc().adapter.height);
    }
}

TEST_F(GfxFade, DissolvesTheVisiblePageWhateverTheDrawingPage) {
    StartMode(16);
    GfxSetPage(1);
    GfxSetColor(7);
    GfxFadeOut(0);
    // CountColor reads the drawing page, so this looks at page 1; page 0 can be counted only after
    // the switch back.
    EXPECT_EQ(CountColor(7), 0) << "page 1 untouched";
    GfxSetPage(0);
    EXPECT_EQ(CountColor(7), 640 * 350);
}

TEST_F(GfxFade, SpreadsOverTheScreenInStepsWithPauses) {
    StartMode(18);
    Attach();
    GfxSetColor(10);
    GfxFadeOut(7);
    // The lower bound also guarantees that the frames.front() below has a frame to return.
    ASSERT_GE(host.pauses.size(), 31u);
    ASSERT_LE(host.pauses.size(), 64u);
    for (uint32_t ms : host.pauses) EXPECT_EQ(ms, 7u);
    // The host's clock starts at 0 and moves only in Delay, so 31 pauses would give 217 ms.
    EXPECT_EQ(ClockMs(), 7u * host.pauses.size());

    const size_t total = 640 * 480;
    size_t previous = 0;
    for (const auto& frame : host.frames) {
        size_t done = static_cast<size_t>(std::count(frame.begin(), frame.end(), 10));
        EXPECT_GT(done, previous) << "every step changes something";
        // Even the last recorded frame is incomplete, so the final step is not followed by a
        // pause.
        EXPECT_LT(done, total);
        previous = done;
    }
    // Already the first step reaches every quarter of the screen: a
    // dissolve, not a wipe.
    const auto& first = host.frames.front();
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            int hits = 0;
            for (int y = qy * 240; y < qy * 240 + 240; ++y)
                for (int x = qx * 320; x < qx * 320 + 320; ++x) hits += first[y * 640 + x] == 10;
            EXPECT_GT(hits, 0) << "quarter " << qx << "," << qy;
        }
    EXPECT_EQ(CountColor(10), static_cast<int>(total));
}

TEST_F(GfxFade, TheOrderIsTheSameEveryRun) {
    StartMode(19);
    Attach();
    GfxSetColor(4);
    GfxFadeOut(1);
    // Copied before the clear, since the host would otherwise append the second run to the first.
    std::vector<std::vector<uint8_t>> firstRun = host.frames;
    host.frames.clear();
    StartMode(19);
    GfxSetColor(4);
    GfxFadeOut(1);
    EXPECT_EQ(host.frames, firstRun);
}

TEST_F(GfxFade, NegativeDelaysDoNotPause) {
    StartMode(19);
    Attach();
    GfxSetColor(4);
    GfxFadeOut(-50);
    // A negative delay still calls Delay, but with 0. Passed on unclamped, -50 would become
    // 4294967246 ms as a uint32_t. This check keeps the loop from passing on an empty list.
    ASSERT_FALSE(host.pauses.empty());
    for (uint32_t ms : host.pauses) EXPECT_EQ(ms, 0u);
}

TEST_F(GfxFade, NothingInTextMode) {
    StartMode(3);
    Attach();
    // Read after StartMode, so only the calls below can account for a change.
    uint64_t before = Pc().adapter.generation;
    GfxSetColor(4);
    GfxFadeOut(10);
    EXPECT_TRUE(host.pauses.empty());
    EXPECT_EQ(Pc().adapter.generation, before);
}

}  // namespace
