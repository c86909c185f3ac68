// The speaker, as the kit offers it.
#pragma once

// A tone of `hz` hertz for `ticks` clock ticks of 1/18.2 second, then silence.
void GfxSound(int hz, int ticks);
