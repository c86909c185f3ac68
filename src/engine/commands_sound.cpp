// Speaker tunes: a run of "S" lines, each a frequency and a duration.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "machine/machine.h"

// The "S" line that starts a tune was left in ScreenLine by the previous
// command; the run goes on while lines start with "S". The line that ends
// the run is read here and not executed (InterpretNextCommand reads over
// it), and the speaker is always silenced at the end.
void PlayTune() {
    EngineState& e = Engine();
    if (e.ScreenLine.empty() || e.ScreenLine[0] != 'S' || Reader().BytesLeft <= 0) return;
    do {
        e.LinePos = 2;
        int16_t hz = NextNumber();
        e.CommandArgs[1] = hz;
        SpeakerTone(hz > 0 ? static_cast<uint32_t>(hz) : 0);
        ClockDelay(static_cast<uint16_t>(NextNumber()));
        ReadScreenLine();
        if (e.ScreenLine.empty()) e.ScreenLine = kEmptyLine;
    } while (e.ScreenLine[0] == 'S');
    SpeakerTone(0);
}
