// Keyboard and mouse read as one event with a single key code.
#pragma once

// One poll of keyboard and mouse; never waits. Updates KeyCode, EventKind,
// the three flags and the pointer.
void ReadEvent();
// Waits until no button is held, then discards pending keys; KeyCode := 255.
void FlushInput();
// FlushInput, then polls until a key or a left or right click arrives.
void WaitForEvent();
