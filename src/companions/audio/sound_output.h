// Playing decoded sound on the default audio device through SDL.
#pragma once

#include <string>

#include "companions/sound/sound.h"

// Plays `sound` and returns once it has been heard. The device takes the
// sound at its own rate and channels; every run is converted on the way,
// a little ahead of the device, so a long sound never sits whole in memory
// twice. False with `error` set, having played nothing, when no audio
// device can be opened (no sound server, no sound card): that is found out
// at once, not after the sound's length.
bool PlaySound(const Sound& sound, std::string& error);
