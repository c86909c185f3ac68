/*
 * Holds the single reader and engine state behind two accessors, so all users share the same
 * objects.
 */
#include "engine/engine_state.h"

#include <unistd.h>

#include "machine/machine.h"
#include "services/state.h"

namespace {
ScreenReader gReader;
EngineState gEngine;
}  // namespace

ScreenReader& Reader() { return gReader; }
EngineState& Engine() { return gEngine; }

void EngineReset(const MachineOptions& options) {
    ServicesReset(options);
    // Closed first, since the assignment below overwrites the descriptor with -1.
    if (gReader.file >= 0) close(gReader.file);
    gReader = ScreenReader{};
    gEngine = EngineState{};
}

void SetText(std::string& target, std::string_view text, size_t limit) {
    target.assign(text.substr(0, limit));
}
