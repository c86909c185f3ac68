#include "services/state.h"

namespace {
DisplayState gDisplay;
EventState gEvents;
SharedState gShared;
}  // namespace

DisplayState& Display() { return gDisplay; }
EventState& Events() { return gEvents; }
SharedState& Shared() { return gShared; }

void ResetServicesState() {
    gDisplay = DisplayState{};
    gEvents = EventState{};
    gShared = SharedState{};
}
