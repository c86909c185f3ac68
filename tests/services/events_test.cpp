/*
 * Exercises the polling of keys and mouse: a test puts the emulated PC into a video mode, queues
 * keystrokes or sets the mouse state, calls ReadEvent, FlushInput or WaitForEvent, and checks the
 * results in Events() and Display(). The mode comes first, since setting it here starts the
 * machine. EventKind is 1 for a plain key, 2 for an extended one and 0 otherwise, mouse clicks
 * included; KeyCode 255 means no code was reported. Tests of waiting attach a host whose actions
 * fire at given poll counts.
 */
#include <gtest/gtest.h>

#include "gfx/mode.h"
#include "gfx/state.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/video_mode.h"
#include "services_fixture.h"

namespace {

// None of these scan codes lies in 48 to 57, the character codes of the digits, so they get the
// small step and not the big one tested further down.
constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr uint8_t kHome = 71, kEnd = 79, kPgUp = 73, kPgDn = 81;

class EventsTest : public ServicesTest {
protected:
    // Starts the machine as well, so tests queue keys and set the mouse only after calling it.
    void SetMode(int mode, bool mouse = true) {
        MachineOptions options;
        options.mouse = mouse;
        StartMachine(options);
        ASSERT_TRUE(SetVideoMode(static_cast<int16_t>(mode)));
    }
    // Writes the display layer's position only. With a mouse driver present, a poll that finds no
    // key replaces it with the mouse's position.
    static void PointerAt(int x, int y) {
        Display().PointerX = static_cast<int16_t>(x);
        Display().PointerY = static_cast<int16_t>(y);
    }
    static void ExpectPointer(int x, int y) {
        EXPECT_EQ(Display().PointerX, x);
        EXPECT_EQ(Display().PointerY, y);
    }
};

TEST_F(EventsTest, ExtendedKeysMoveThePointerOnePixelAndRightwardTwoInWideModes) {
    struct Case {
        uint8_t scan;
        int dx, dy;
        int dxWide;  // in modes above 23
    };
    // Only rightward steps double: in mode 25 PgUp goes from (100, 100) to (102, 99), while Home
    // goes to (99, 99) as in mode 18.
    const Case cases[] = {{kUp, 0, -1, 0},   {kDown, 0, 1, 0},   {kLeft, -1, 0, -1},  {kRight, 1, 0, 2},
                          {kHome, -1, -1, -1}, {kEnd, -1, 1, -1}, {kPgUp, 1, -1, 2}, {kPgDn, 1, 1, 2}};
    for (int mode : {18, 25}) {
        SetMode(mode, false);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " scan " << int(c.scan));
            PointerAt(100, 100);
            PushExtended(c.scan);
            ReadEvent();
            EXPECT_EQ(Events().EventKind, 2);
            EXPECT_EQ(Events().KeyCode, c.scan);
            ExpectPointer(100 + (mode > 23 ? c.dxWide : c.dx), 100 + c.dy);
        }
    }
}

TEST_F(EventsTest, OtherExtendedKeysLeaveThePointer) {
    SetMode(18, false);
    PointerAt(100, 100);
    PushExtended(59);  // F1
    ReadEvent();
    EXPECT_EQ(Events().EventKind, 2);
    EXPECT_EQ(Events().KeyCode, 59);
    ExpectPointer(100, 100);
}

TEST_F(EventsTest, KeypadDigitsMoveThePointerInBigStepsInGraphicsModes) {
    struct Case {
        char digit;
        int dx, dy;
    };
    // From (200, 100) the digit 9 leads to (212, 92) and 1 to (188, 108); 5 and 0 are reported as
    // typed but move nothing.
    const Case cases[] = {{'1', -12, 8}, {'2', 0, 8},  {'3', 12, 8},   {'4', -12, 0}, {'5', 0, 0},
                          {'6', 12, 0},  {'7', -12, -8}, {'8', 0, -8}, {'9', 12, -8}, {'0', 0, 0}};
    SetMode(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digit);
        PointerAt(200, 100);
        PushKey(static_cast<uint8_t>(c.digit));
        ReadEvent();
        EXPECT_EQ(Events().EventKind, 1);
        EXPECT_EQ(Events().KeyCode, c.digit);
        ExpectPointer(200 + c.dx, 100 + c.dy);
    }
}

TEST_F(EventsTest, KeypadDigitsAreOnlyTypedInTextModes) {
    // Mode 3 on a colour card, mode 7 on a Hercules card.
    for (AdapterKind kind : {AdapterKind::Svga, AdapterKind::Hercules}) {
        StartMachine(WithAdapter(kind));
        if (kind == AdapterKind::Hercules) {
            ASSERT_TRUE(SetVideoMode(7));
        }
        SCOPED_TRACE(int(Display().VideoMode));
        PointerAt(40, 12);
        PushKey('9');
        ReadEvent();
        EXPECT_EQ(Events().KeyCode, '9');
        // The mouse was never initialised in text mode, so only keys count.
        ExpectPointer(40, 12);
    }
}

TEST_F(EventsTest, ExtendedKeyWithADigitsCodeMovesLikeTheDigit) {
    SetMode(18, false);
    PointerAt(100, 100);
    PushExtended('9');  // scan code 57 is the space bar's, the code of "9"
    ReadEvent();
    EXPECT_EQ(Events().EventKind, 2);
    // The digit's step of 12 and 8 applies, not the small cursor-key step, though the event is
    // still reported as extended.
    ExpectPointer(112, 92);
}

TEST_F(EventsTest, EnterAndEscapeSetTheFlags) {
    SetMode(16);
    struct Case {
        uint8_t ch;
        bool accept, cancel;
    };
    // All three keys go through one machine, so a flag set by Enter must be gone by the poll that
    // reads Escape, and both by the one that reads the letter.
    for (Case c : {Case{13, true, false}, Case{27, false, true}, Case{'a', false, false}}) {
        PushKey(c.ch);
        ReadEvent();
        EXPECT_EQ(Events().KeyCode, c.ch);
        EXPECT_EQ(Events().EventKind, 1);
        EXPECT_EQ(Events().AcceptFlag, c.accept);
        EXPECT_EQ(Events().CancelFlag, c.cancel);
        EXPECT_FALSE(Events().MiddleFlag);
    }
}

TEST_F(EventsTest, NothingWaitingReportsNoEvent) {
    SetMode(16);
    PushKey('x');
    ReadEvent();
    ReadEvent();
    EXPECT_EQ(Events().KeyCode, 255);
    EXPECT_EQ(Events().EventKind, 0);
}

TEST_F(EventsTest, PointerNeverLeavesTheScreen) {
    SetMode(18, false);
    const int maxX = GfxGetMaxX(), maxY = GfxGetMaxY();
    struct Case {
        int x, y;
        uint8_t ch, scan;
        int expectX, expectY;
    };
    // A step that would cross an edge stops on it, separately in x and y: 7 at (5, 3) would lead
    // to (-7, -5) and ends at (0, 0).
    const Case cases[] = {
        {0, 50, 0, kLeft, 0, 50},          {0, 0, 0, kHome, 0, 0},
        {maxX, 50, 0, kRight, maxX, 50},   {50, maxY, 0, kDown, 50, maxY},
        {5, 3, '7', 0, 0, 0},              {maxX - 2, maxY - 1, '3', 0, maxX, maxY},
        {maxX - 5, 3, '9', 0, maxX, 0},    {3, maxY - 5, '1', 0, 0, maxY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " key " << int(c.ch) << "/" << int(c.scan));
        PointerAt(c.x, c.y);
        for (int i = 0; i < 3; ++i) {
            PushKey(c.ch, c.scan);
            ReadEvent();
            ExpectPointer(c.expectX, c.expectY);
        }
    }
}

TEST_F(EventsTest, MouseButtonsAloneGiveEventsAndChordsNothing) {
    struct Case {
        uint8_t buttons;
        uint8_t keyCode;
        bool accept, cancel, middle;
    };
    // A single button gives its own result; two or three together give the same as none. The
    // middle one sets only its flag, with KeyCode still 255.
    const Case cases[] = {
        {0, 255, false, false, false},          {kLeftButton, 13, true, false, false},
        {kRightButton, 27, false, true, false}, {kMiddleButton, 255, false, false, true},
        {kLeftButton | kRightButton, 255, false, false, false},
        {kLeftButton | kMiddleButton, 255, false, false, false},
        {kRightButton | kMiddleButton, 255, false, false, false},
        {7, 255, false, false, false},
    };
    SetMode(18);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.buttons));
        Pc().mouse.buttons = c.buttons;
        ReadEvent();
        EXPECT_EQ(Events().KeyCode, c.keyCode);
        EXPECT_EQ(Events().EventKind, 0);
        EXPECT_EQ(Events().AcceptFlag, c.accept);
        EXPECT_EQ(Events().CancelFlag, c.cancel);
        EXPECT_EQ(Events().MiddleFlag, c.middle);
    }
}

TEST_F(EventsTest, MouseGivesThePointerPosition) {
    SetMode(18);
    Pc().mouse.x = 123;
    Pc().mouse.y = 45;
    ReadEvent();
    ExpectPointer(123, 45);
    // The graphics cursor follows the pointer.
    EXPECT_EQ(Kit().x, 123);
    EXPECT_EQ(Kit().y, 45);
}

TEST_F(EventsTest, AWaitingKeyWinsOverTheMouse) {
    SetMode(18);
    Pc().mouse.buttons = kRightButton;
    Pc().mouse.x = 10;
    PushKey('a');
    ReadEvent();
    EXPECT_EQ(Events().KeyCode, 'a');
    EXPECT_FALSE(Events().CancelFlag);
    // 319 is the middle of a 640-pixel row, (640 - 1) / 2, where the pointer stands after the mode
    // is set; the mouse's 10 must not have replaced it.
    EXPECT_EQ(Display().PointerX, 319) << "the mouse was read although a key was waiting";
}

TEST_F(EventsTest, KeysMoveTheMouseCursorWithThePointer) {
    SetMode(18);
    // One step right from the centre, (319, 239), gives 320. If the mouse had stayed behind, the
    // second poll would pull the pointer back to 319.
    PushExtended(kRight);
    ReadEvent();
    EXPECT_EQ(Pc().mouse.x, 320);
    // The next poll reads the mouse where the key left it.
    ReadEvent();
    ExpectPointer(320, 239);
}

TEST_F(EventsTest, WithoutAMouseDriverButtonsAreNotRead) {
    SetMode(18, false);
    Pc().mouse.buttons = kLeftButton;
    ReadEvent();
    EXPECT_EQ(Events().KeyCode, 255);
    EXPECT_FALSE(Events().AcceptFlag);
}

TEST_F(EventsTest, HeldLeftButtonIsReportedByEveryPollUntilFlushed) {
    SetMode(18);
    Pc().mouse.buttons = kLeftButton;
    // The poll reports the button's state, not the moment it goes down, so holding it repeats the
    // event.
    for (int i = 0; i < 3; ++i) {
        ReadEvent();
        EXPECT_TRUE(Events().AcceptFlag);
        EXPECT_EQ(Events().KeyCode, 13);
    }

    ScriptedHost host;
    // The button is let go only at the sixth poll, so FlushInput, entered with AcceptFlag set, has
    // to keep polling until then.
    host.At(6, [](Machine& m) { m.mouse.buttons = 0; });
    MachineAttachHost(&host);
    FlushInput();
    EXPECT_GE(host.polls(), 6) << "FlushInput returned while the button was held";
    EXPECT_EQ(Pc().mouse.buttons, 0);
    EXPECT_EQ(Events().KeyCode, 255);
    EXPECT_FALSE(Events().AcceptFlag);
}

TEST_F(EventsTest, FlushInputSwallowsQueuedKeys) {
    SetMode(18);
    PushKey(13);
    PushKey(13);
    PushKey('x');
    PushExtended(kUp);
    PushKey(27);
    // Takes the first Enter and so sets AcceptFlag; the four keys still queued, among them another
    // Enter and an Escape, are left to FlushInput.
    ReadEvent();
    ASSERT_TRUE(Events().AcceptFlag);
    FlushInput();
    EXPECT_FALSE(KeyboardHasByte(Pc().keyboard));
    EXPECT_EQ(Events().KeyCode, 255);
}

TEST_F(EventsTest, FlushInputWithoutFlagsOnlyDiscardsKeys) {
    SetMode(18);
    PushKey('q');
    PushExtended(kDown);
    FlushInput();
    EXPECT_FALSE(KeyboardHasByte(Pc().keyboard));
    EXPECT_EQ(Events().KeyCode, 255);
    // The queued Down was dropped without being acted on; otherwise y would be 240.
    ExpectPointer(319, 239);
}

// A window host takes in the input that arrives while it idles. A flush
// that idled would wait for the viewer's next key only to throw it away:
// in a loop that looks for a key and then flushes, most keys were lost.
TEST_F(EventsTest, FlushInputDiscardsWhatHasComeWithoutWaitingForMore) {
    struct WindowLikeHost : TestHost {
        int idles = 0;
        void Idle(Machine& m) override {
            TestHost::Idle(m);
            if (++idles == 1) KeyboardPush(m.keyboard, KeyStroke{'b', 0});
        }
    } host;
    SetMode(18);
    MachineAttachHost(&host);
    PushKey('a');
    FlushInput();
    EXPECT_EQ(host.idles, 0);
    // With no idle so far, 'b' can arrive only if ReadEvent itself idles before it looks for a
    // key.
    ReadEvent();
    EXPECT_EQ(Events().KeyCode, 'b');
}

TEST_F(EventsTest, WaitForEventWaitsForAFreshKey) {
    SetMode(18);
    PushKey('a');  // typed before the wait: discarded
    ScriptedHost host;
    // The key 'b' appears only at poll 20, so a wait that took the early 'a' would end with
    // another code and fewer polls.
    host.At(20, [](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{'b', 0}); });
    MachineAttachHost(&host);
    WaitForEvent();
    EXPECT_EQ(Events().KeyCode, 'b');
    EXPECT_GE(host.polls(), 20);
}

TEST_F(EventsTest, WaitForEventIgnoresAMiddleClickAlone) {
    SetMode(18);
    ScriptedHost host;
    // The middle button sets MiddleFlag but leaves KeyCode at 255, so the wait must outlast it and
    // end on the right button at poll 15.
    host.At(5, [](Machine& m) { m.mouse.buttons = kMiddleButton; });
    host.At(10, [](Machine& m) { m.mouse.buttons = 0; });
    host.At(15, [](Machine& m) { m.mouse.buttons = kRightButton; });
    MachineAttachHost(&host);
    WaitForEvent();
    EXPECT_EQ(Events().KeyCode, 27);
    EXPECT_TRUE(Events().CancelFlag);
    EXPECT_GE(host.polls(), 15);
}

TEST_F(EventsTest, WaitForEventFirstWaitsForAHeldButtonToBeReleased) {
    SetMode(18);
    Pc().mouse.buttons = kLeftButton;
    ReadEvent();
    ScriptedHost host;
    host.At(8, [](Machine& m) { m.mouse.buttons = 0; });
    // The release at poll 8 separates the old press from this one, which alone may end the wait.
    host.At(12, [](Machine& m) { m.mouse.buttons = kLeftButton; });
    MachineAttachHost(&host);
    WaitForEvent();
    EXPECT_EQ(Events().KeyCode, 13);
    EXPECT_GE(host.polls(), 12) << "the held click was taken for a fresh one";
}

}  // namespace
