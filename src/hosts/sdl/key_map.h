// Real keys to DOS keys. SDL reports a key twice: a key-down event with the
// key and modifiers, and a text event with the character typed (layout and
// dead keys applied). Printable characters come from the text event only, so
// no key is doubled; everything a text event cannot express (extended keys,
// Enter, Esc, Ctrl and Alt combinations, the numeric keypad) comes from the
// key-down, which then also swallows its text event.
#pragma once

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

struct KeyDownMapping {
    bool handled = false;           // the key-down decides; drop its text event
    std::optional<KeyStroke> key;   // what the DOS program reads, if anything
};

// `mod` is SDL's modifier state (KMOD_*). Only the left Alt counts as Alt:
// the right one is AltGr on many layouts and types characters.
KeyDownMapping MapKeyDown(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

// The keys for a text event: printable ASCII with its scan code, other
// characters in code page 437 with scan code 0; the rest is dropped.
std::vector<KeyStroke> MapTextInput(std::string_view utf8);
