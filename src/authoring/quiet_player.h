// The player's machine as at start-up, on a QuietHost: the first graphics
// mode set, programs never started. For the checker and the export, which
// run screens with nobody watching.
#pragma once

#include "authoring/quiet_host.h"

// Attaches `host` and brings the whole player to its start-up state (a
// fresh machine, the interface colours, the first graphics mode).
void StartQuietPlayer(QuietHost& host);
