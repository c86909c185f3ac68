/*
 * Holds the single instance of each state group and hands out references to it. ServicesReset runs
 * InitServices last, so that nothing it sets is wiped by the defaults.
 */
#include "services/state.h"

#include "gfx/state.h"
#include "machine/machine.h"
#include "services/dialogs.h"
#include "services/init.h"
#include "services/status_bar.h"

namespace {
DisplayState gDisplay;
EventState gEvents;
SharedState gShared;
}  // namespace

DisplayState& Display() { return gDisplay; }
EventState& Events() { return gEvents; }
SharedState& Shared() { return gShared; }

void ServicesReset(const MachineOptions& options) {
    GfxReset(options);
    gDisplay = DisplayState{};
    gEvents = EventState{};
    gShared = SharedState{};
    Dialog() = DialogBox{};
    Status() = StatusBar{};
    InitServices();
}
