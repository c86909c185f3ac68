// Automatic scrolling at nine speeds.
#include "livetext/live_text_view.h"
#include "machine/machine.h"
#include "services/events.h"
#include "services/state.h"
#include "services/status_bar.h"

namespace {

// A line waits this many ticks of AutoScrollDelay / 50 ms; the fast speeds
// start their count part-way.
constexpr int kTicksPerLine = 50;
constexpr int kFastStartTick = 9;
constexpr int kFirstFastSpeed = 5;

bool IsSpeedDigit(uint8_t code) { return code >= '1' && code <= '9'; }

bool ScrollingEnds(const LiveTextView& v) {
    const EventState& e = Events();
    return e.KeyCode != kNoKey || e.AcceptFlag || e.CancelFlag || v.AtEnd;
}

}  // namespace

int32_t AutoScrollDelay(int speed) {
    if (speed < 1 || speed > 9) return kNoAutoScroll;
    // 2048 for speed 1, halved by each step up, and no pause at all at 9.
    return speed == 9 ? 0 : 2048 >> (speed - 1);
}

void AutoScroll(LiveTextView& v) {
    int32_t delay = AutoScrollDelay(v.Speed);
    FlushInput();
    if (v.StatusLines) StatusMessage("[1]-[9]=AutoScroll speed, [Esc]=Quit");
    while (delay != kNoAutoScroll) {
        LineDown(v);
        DrawPage(v, "");
        int tick = v.Speed >= kFirstFastSpeed ? kFastStartTick : 0;
        do {
            ++tick;
            ClockDelay(static_cast<uint32_t>(delay / kTicksPerLine));
            if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
            ReadEvent();
            if (IsSpeedDigit(Events().KeyCode)) {
                v.Speed = static_cast<uint8_t>(Events().KeyCode - '0');
                delay = AutoScrollDelay(v.Speed);
                tick = 0;
                FlushInput();
            }
        } while (Events().KeyCode == kNoKey && tick < kTicksPerLine);
        if (ScrollingEnds(v)) break;
    }
    ClearStatus();
    ShowHelpLine(v);
    if (v.AtEnd && Shared().AutoMode) CloseLiveText(v);
    FlushInput();
}
