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

struct Keyboard {
    std::deque<KeyStroke> queue;
    bool scanPending = false;  // the 0 of an extended key was read; its scan code is next
    uint8_t pendingScan = 0;
};

// Queues a key; a full queue drops it, as the BIOS did (returns false).
bool KeyboardPush(Keyboard& k, KeyStroke key);
bool KeyboardHasByte(const Keyboard& k);
// The next byte; 0 when nothing is waiting (callers check first).
uint8_t KeyboardReadByte(Keyboard& k);
void KeyboardClear(Keyboard& k);
