#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/adapter.h"
#include "machine/machine.h"
#include "machine/program_start.h"
#include "support/program_probe.h"
#include "support/png_read.h"
#include "support/temp_dir.h"

namespace {

// A machine driven by a headless host with `script`, as a program sees it.
class Headless : public ::testing::Test {
protected:
    void Start(std::string_view text, bool mouse = true) {
        Script script;
        std::string error;
        ASSERT_TRUE(ParseScript(text, script, error)) << error;
        host_ = std::make_unique<HeadlessHost>(std::move(script), "kalder");
        MachineOptions options;
        options.mouse = mouse;
        MachineReset(options);
        MachineAttachHost(host_.get());
    }
    void TearDown() override { MachineAttachHost(nullptr); }

    // Polls like a waiting program until a key byte arrives; returns the
    // virtual time it arrived at.
    uint64_t WaitForKeyByte() {
        while (!KeyPressed()) {
        }
        return ClockMs();
    }

    std::unique_ptr<HeadlessHost> host_;
};

TEST_F(Headless, StepsFallDueEvery50MsOfPolling) {
    Start("key a\nkey b\nwait 100\nkey c\n");
    EXPECT_EQ(ClockMs(), 0u);
    EXPECT_EQ(WaitForKeyByte(), 50u);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_EQ(WaitForKeyByte(), 100u);
    EXPECT_EQ(ReadKey(), 'b');
    EXPECT_EQ(WaitForKeyByte(), 250u);
    EXPECT_EQ(ReadKey(), 'c');
}

TEST_F(Headless, EachEmptyPollLetsOneMillisecondPass) {
    Start("");
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(ClockMs(), 7u);
    // Looking at the mouse is not an empty keyboard poll: no time passes.
    MousePoll();
    EXPECT_EQ(ClockMs(), 7u);
}

// A timed loop takes the time of its delays: the polls between them are
// free, as in a window, where they never nap.
TEST_F(Headless, APollRightAfterADelayLetsNoTimePass) {
    Start("");
    for (int tick = 0; tick < 41; ++tick) {
        ClockDelay(2);
        KeyPressed();
        KeyPressed();
    }
    EXPECT_EQ(ClockMs(), 41u * (2 + 1)) << "only the first poll after a delay is free";
    Start("");
    for (int tick = 0; tick < 41; ++tick) {
        ClockDelay(2);
        KeyPressed();
    }
    EXPECT_EQ(ClockMs(), 82u) << "autoscroll's 41 ticks of 2 ms a line at speed 5";
}

// Zero delays let no time pass, and the polls after them are free: only
// every hundredth such poll in a row costs a millisecond.
TEST_F(Headless, ALoopOfZeroDelaysLetsTimePassSlowly) {
    Start("");
    for (int i = 1; i < kFreePollsPerMs; ++i) {
        ClockDelay(0);
        KeyPressed();
    }
    EXPECT_EQ(ClockMs(), 0u);
    ClockDelay(0);
    KeyPressed();
    EXPECT_EQ(ClockMs(), 1u);
    ClockDelay(1);  // time passed: the count starts again
    for (int i = 1; i < kFreePollsPerMs; ++i) {
        ClockDelay(0);
        KeyPressed();
    }
    EXPECT_EQ(ClockMs(), 2u);
}

TEST_F(Headless, ADelayCarriesOutStepsThatFallDueInIt) {
    Start("key x\nkey Up\nwait 2000\nkey y\n");
    ClockDelay(1000);
    EXPECT_EQ(ClockMs(), 1000u);
    ASSERT_TRUE(KeyboardHasByte(Pc().keyboard));
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_EQ(ReadKey(), 0);   // an extended key: 0, then its scan code
    EXPECT_EQ(ReadKey(), 72);
    EXPECT_FALSE(KeyboardHasByte(Pc().keyboard)) << "y is due at 2150";
    ClockDelay(1149);
    EXPECT_FALSE(KeyboardHasByte(Pc().keyboard));
    ClockDelay(1);
    EXPECT_EQ(ReadKey(), 'y');
}

TEST_F(Headless, MouseStepsMoveClickAndRelease) {
    Start("mouse 100 60\nclick left\nkey z\npress right\nmouse 9999 -5\nrelease right\n");
    ASSERT_TRUE(AdapterSetMode(Pc().adapter, 18));  // 640 x 480
    ClockDelay(50);
    EXPECT_EQ(MousePoll().x, 100);
    EXPECT_EQ(MousePoll().y, 60);
    EXPECT_EQ(MousePoll().buttons, 0);
    ClockDelay(50);
    EXPECT_EQ(MousePoll().buttons, kLeftButton);
    ClockDelay(49);
    EXPECT_EQ(MousePoll().buttons, kLeftButton) << "held until the next step";
    ClockDelay(1);
    EXPECT_EQ(MousePoll().buttons, 0);
    EXPECT_EQ(ReadKey(), 'z');
    ClockDelay(50);
    EXPECT_EQ(MousePoll().buttons, kRightButton);
    ClockDelay(50);
    EXPECT_EQ(MousePoll().x, 639) << "clamped to the screen";
    EXPECT_EQ(MousePoll().y, 0);
    EXPECT_EQ(MousePoll().buttons, kRightButton);
    ClockDelay(50);
    EXPECT_EQ(MousePoll().buttons, 0);
}

TEST_F(Headless, AClickThatEndsTheScriptLetsGo50MsLater) {
    Start("click middle\n");
    ClockDelay(50);
    EXPECT_EQ(MousePoll().buttons, kMiddleButton);
    ClockDelay(49);
    EXPECT_EQ(MousePoll().buttons, kMiddleButton);
    ClockDelay(1);
    EXPECT_EQ(MousePoll().buttons, 0);
}

// While the program reads motion (Live Text), a step moves the mouse by its
// distance from the step before: up is up wherever it happens, and the
// program's own placing of the mouse between steps stays.
TEST_F(Headless, MouseStepsMoveByTheirDistanceWhileTheProgramReadsMotion) {
    Start("mouse 320 300\nmouse 320 270\nmouse 400 270\nmouse 400 -900\nmouse 10 20\n");
    ASSERT_TRUE(AdapterSetMode(Pc().adapter, 18));  // 640 x 480
    Pc().mouse.x = 320;
    Pc().mouse.y = 240;
    MouseReadsMotion(true);
    const struct {
        int x, y;
    } expected[] = {
        {320, 300},  // the first step: from the mouse's own place, 60 down
        {320, 210},  // 30 up in the lower half, from where the program put it
        {400, 240},  // sideways only
        {400, 0},    // stopped at the edge
    };
    for (const auto& want : expected) {
        ClockDelay(50);
        const Mouse now = MousePoll();
        EXPECT_EQ(now.x, want.x);
        EXPECT_EQ(now.y, want.y);
        // Put back at mid-height after every look, as Live Text does.
        Pc().mouse.x = now.x;
        Pc().mouse.y = 240;
    }
    MouseReadsMotion(false);
    EXPECT_EQ(MousePoll().y, 0) << "back where the pointer is: (400, -900) clamped";
    ClockDelay(50);
    EXPECT_EQ(MousePoll().x, 10);
    EXPECT_EQ(MousePoll().y, 20);
}

TEST_F(Headless, MouseStepsDoNothingWithoutAMouse) {
    Start("mouse 30 40\npress left\n", /*mouse=*/false);
    ASSERT_TRUE(AdapterSetMode(Pc().adapter, 18));
    const Mouse before = MousePoll();
    ClockDelay(200);
    const Mouse after = MousePoll();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_EQ(after.buttons, 0);
}

// An input box throws away the keys waiting before it reads the next one:
// typed text comes a character a step, as a viewer types it, so none is
// lost that way.
TEST_F(Headless, TypedTextComesOneCharacterAStep) {
    Start("type ab c\nkey d\n");
    std::string read;
    std::vector<uint64_t> arrived;
    while (ClockMs() < 1000 && read.size() < 5) {
        while (KeyPressed()) ReadKey();  // the box's flush
        while (!KeyPressed() && ClockMs() < 1000) {
        }
        if (!KeyPressed()) break;
        arrived.push_back(ClockMs());
        read += static_cast<char>(ReadKey());
    }
    EXPECT_EQ(read, "ab cd");
    EXPECT_EQ(arrived, (std::vector<uint64_t>{50, 100, 150, 200, 250}));
}

TEST_F(Headless, KeysWaitForRoomInTheKeyboardQueue) {
    std::string text, script;
    for (int i = 0; i < 150; ++i) {
        text += static_cast<char>('a' + i % 26);
        script += "key " + text.substr(text.size() - 1) + "\n";
    }
    Start(script);
    // All 150 fall due while the program reads none; the queue holds 64.
    ClockDelay(150 * 50);
    std::string read;
    while (KeyPressed()) read += static_cast<char>(ReadKey());
    EXPECT_EQ(read, text);
}

TEST_F(Headless, SnapSavesTheScreenWithThePointer) {
    TempDir dir;
    const std::string file = dir.File("shot.png");
    Start("snap " + file + "\n");
    Adapter& a = Pc().adapter;
    ASSERT_TRUE(AdapterSetMode(a, 18));
    AdapterPage(a, 0)[5 * a.width + 7] = 12;
    Pc().mouse.x = 300;
    Pc().mouse.y = 200;
    Pc().mouse.cursorVisible = true;
    ClockDelay(50);

    PngImage png;
    std::string error;
    ASSERT_TRUE(ReadIndexedPng(file, png, error)) << error;
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 480);
    EXPECT_EQ(png.palette.size(), 16u);
    EXPECT_EQ(IndexAt(png, 7, 5), 12);
    EXPECT_EQ(ColorAt(png, 7, 5), (Rgb888{255, 85, 85}));
    EXPECT_EQ(IndexAt(png, 6, 5), 0);
    // The arrow's black outline at its tip, white inside.
    EXPECT_EQ(IndexAt(png, 300, 200), 0);
    EXPECT_EQ(IndexAt(png, 301, 202), 15);
}

// Giving up unwinds to the program's main as a ProgramEnd carrying status 3.
struct GivingUp {
    int status = -1;
    bool closed = true;
    std::string err;
};

GivingUp RunUntilGivenUp(HeadlessHost& host, const std::function<void()>& body) {
    GivingUp result;
    MachineReset(MachineOptions{});
    MachineAttachHost(&host);
    testing::internal::CaptureStderr();
    try {
        body();
    } catch (const ProgramEnd& end) {
        result.status = end.status;
        result.closed = end.closed;
    }
    result.err = testing::internal::GetCapturedStderr();
    MachineAttachHost(nullptr);
    return result;
}

TEST(HeadlessGivingUp, UsedUpScriptEndsWithStatus3After10sOfPolling) {
    Script script;
    std::string error;
    ParseScript("key a\n# end\nkey b   \n", script, error);
    HeadlessHost host(std::move(script), "kalder");
    GivingUp r = RunUntilGivenUp(host, [] {
        while (ReadKey() != 'b') {
        }
        const uint64_t used_up = ClockMs();
        while (ClockMs() < used_up + 9999) KeyPressed();
        std::fprintf(stderr, "alive at +9999\n");
        while (true) KeyPressed();
    });
    EXPECT_EQ(r.status, kScriptUsedUpStatus);
    EXPECT_FALSE(r.closed);
    EXPECT_EQ(r.err, "alive at +9999\nkalder: script used up after line 3 (key b   ); "
                     "the program waited 10000 ms for more input\n");
}

TEST(HeadlessGivingUp, DelaysAfterTheScriptCountOnlyFromTheFirstPoll) {
    HeadlessHost host(Script{}, "orderform");
    GivingUp r = RunUntilGivenUp(host, [] {
        ClockDelay(60000);  // a long animation with no polling is no hang
        KeyPressed();       // right after a delay: no time of its own
        ClockDelay(9999);
        KeyPressed();
        std::fprintf(stderr, "alive\n");
        ClockDelay(1);
        KeyPressed();
        std::fprintf(stderr, "still alive\n");
    });
    EXPECT_EQ(r.status, kScriptUsedUpStatus);
    EXPECT_EQ(r.err, "alive\norderform: no input script, and the program waited 10000 ms for input\n");
}

// A program that does nothing but zero delays and polls still ends when
// the script is used up.
TEST(HeadlessGivingUp, ALoopOfZeroDelaysEndsAfter10sOfVirtualTime) {
    HeadlessHost host(Script{}, "kalder");
    uint64_t last = 0;
    GivingUp r = RunUntilGivenUp(host, [&last] {
        for (;;) {
            ClockDelay(0);
            KeyPressed();
            last = ClockMs();
        }
    });
    EXPECT_EQ(r.status, kScriptUsedUpStatus);
    EXPECT_EQ(r.err, "kalder: no input script, and the program waited 10000 ms for input\n");
    EXPECT_GE(last, kIdleLimitMs - 1);
}

// Work that never polls lets no virtual time pass, so no scripted key could
// ever end it; after a while of real time (10 s, shortened here) the run
// gives up the same way.
TEST(HeadlessGivingUp, WorkThatNeverPollsEndsAfterItsRealTimeLimit) {
    // The host counts from its start, so the test does too.
    const auto started = std::chrono::steady_clock::now();
    HeadlessHost host(Script{}, "kalder");
    host.SetBusyLimit(300);
    GivingUp r = RunUntilGivenUp(host, [] {
        uint64_t virtualStart = ClockMs();
        for (;;) {
            MachineKeepAlive();
            if (ClockMs() != virtualStart) std::fprintf(stderr, "virtual time moved\n");
        }
    });
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(r.status, kScriptUsedUpStatus);
    EXPECT_EQ(r.err, "kalder: the program worked for 300 ms without asking for input\n");
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(3000));
}

// Waiting for a program the player started is not work without polling: a
// child that runs longer than the limit ends the run neither way, and the
// virtual clock stands still until it has ended.
TEST(HeadlessGivingUp, WaitingForAChildIsNoHangAndCostsNoVirtualTime) {
    TempDir dir;
    ASSERT_TRUE(InstallProbe(dir.File("game")));
    setenv("PROBE_OUT", dir.File("probe.txt").c_str(), 1);
    setenv("PROBE_SLEEP_MS", "400", 1);
    HeadlessHost host(Script{}, "kalder");
    host.SetBusyLimit(100);
    uint64_t before = 1, after = 0;
    int code = -1;
    GivingUp r = RunUntilGivenUp(host, [&] {
        before = ClockMs();
        code = StartProgramAndWait(dir.File("game"), {});
        after = ClockMs();
    });
    unsetenv("PROBE_OUT");
    unsetenv("PROBE_SLEEP_MS");
    EXPECT_EQ(r.status, -1) << r.err;
    EXPECT_EQ(code, kDosOk);
    EXPECT_EQ(after, before);
    EXPECT_EQ(ReadProbeRuns(dir.File("probe.txt")).size(), 1u);
}

}  // namespace
