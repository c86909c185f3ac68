// The BIOS keyboard queue: (character, scan code) pairs. A read takes one
// byte at a time as DOS programs did: an extended key (character 0) reads as
// 0, then its scan code.
#pragma once

#include <cstdint>
#include <cstddef>
#include <deque>

struct KeyStroke {
    uint8_t ch = 0;    // 0 for an extended key
    uint8_t scan = 0;
};

inline constexpr size_t kKeyQueueLimit = 64;

// Ctrl-Break, as the BIOS queued it: the keys waiting are thrown away and
// the word 0000 takes their place. It reads as an extended key whose scan
// code is 0, which no other key has; a DOS program's run-time library
// watched for it to end the program.
inline constexpr KeyStroke kCtrlBreakKey{0, 0};

inline bool IsCtrlBreak(KeyStroke key) { return key.ch == 0 && key.scan == 0; }

struct Keyboard {
    std::deque<KeyStroke> queue;
    bool scanPending = false;  // the 0 of an extended key was read; its scan code is next
    uint8_t pendingScan = 0;
};

// Queues a key; a full queue drops it, as the BIOS did (returns false).
// Ctrl-Break empties the queue first, so it is never dropped.
bool KeyboardPush(Keyboard& k, KeyStroke key);
// True when Ctrl-Break waits in the queue, unread.
bool KeyboardHasBreak(const Keyboard& k);
bool KeyboardHasByte(const Keyboard& k);
// The next byte; 0 when nothing is waiting (callers check first).
uint8_t KeyboardReadByte(Keyboard& k);
void KeyboardClear(Keyboard& k);
