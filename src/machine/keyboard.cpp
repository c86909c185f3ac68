/*
 * Keys enter the queue as pairs and leave as single bytes, with scanPending holding the half-read
 * state between two reads.
 */
#include "machine/keyboard.h"

bool KeyboardPush(Keyboard& k, KeyStroke key) {
    // Clearing comes before the limit check, which makes room. A pending scan code survives and is
    // read first.
    if (IsCtrlBreak(key)) k.queue.clear();
    if (k.queue.size() >= kKeyQueueLimit) return false;
    k.queue.push_back(key);
    return true;
}

bool KeyboardHasBreak(const Keyboard& k) {
    for (const KeyStroke& key : k.queue) {
        if (IsCtrlBreak(key)) return true;
    }
    return false;
}

bool KeyboardHasByte(const Keyboard& k) { return k.scanPending || !k.queue.empty(); }

uint8_t KeyboardReadByte(Keyboard& k) {
    if (k.scanPending) {
        k.scanPending = false;
        return k.pendingScan;
    }
    if (k.queue.empty()) return 0;
    KeyStroke key = k.queue.front();
    k.queue.pop_front();
    // Ctrl-Break takes this path too and reads as two zeros.
    if (key.ch == 0) {
        k.scanPending = true;
        k.pendingScan = key.scan;
    }
    return key.ch;
}

void KeyboardClear(Keyboard& k) {
    k.queue.clear();
    k.scanPending = false;
}
