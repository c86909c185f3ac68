// The "l" loop: the text of the buffer up to the "l" line runs again.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "services/events.h"
#include "services/state.h"

namespace {

constexpr int16_t kEndlessLoop = -200;

}  // namespace

// "l0" repeats until a key or button; "ln" runs the text n times in all. A
// key or button ends either at its next "l" line. The first "l" of a loop
// (no replay on yet) discards older input and sets the count.
void CommandLoop(const std::string&) {
    ScreenReader& r = Reader();
    EngineState& e = Engine();
    int16_t n = NextNumber();
    if (n == 0) {
        if (!r.Replay) FlushInput();
        r.Replay = true;
        e.LoopCount = kEndlessLoop;
    } else {
        if (!r.Replay) {
            FlushInput();
            e.LoopCount = n;
        }
        e.LoopCount = static_cast<int16_t>(e.LoopCount - 1);
        r.Replay = e.LoopCount >= 1;
    }
    ReadEvent();
    if (Events().KeyCode != kNoKey) r.Replay = false;
    if (r.Replay) ReplayFromBufferStart();
    FlushInput();
}
