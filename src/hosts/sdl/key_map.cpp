#include "hosts/sdl/key_map.h"

#include <array>

#include "hosts/dos_keys.h"
#include "machine/cp437.h"

namespace {

// The numeric keypad: with Num Lock on a key types its digit (with the
// keypad's own scan code, as the BIOS reports it), with Num Lock off it is
// the extended key printed below the digit. Keypad 5 has none.
struct KeypadKey {
    SDL_Scancode scancode;
    uint8_t digit;
    uint8_t scan;
    bool extendedWithoutNumLock;
};

constexpr std::array<KeypadKey, 11> kKeypad = {{
    {SDL_SCANCODE_KP_0, '0', kScanIns, true},
    {SDL_SCANCODE_KP_1, '1', kScanEnd, true},
    {SDL_SCANCODE_KP_2, '2', kScanDown, true},
    {SDL_SCANCODE_KP_3, '3', kScanPgDn, true},
    {SDL_SCANCODE_KP_4, '4', kScanLeft, true},
    {SDL_SCANCODE_KP_5, '5', 76, false},
    {SDL_SCANCODE_KP_6, '6', kScanRight, true},
    {SDL_SCANCODE_KP_7, '7', kScanHome, true},
    {SDL_SCANCODE_KP_8, '8', kScanUp, true},
    {SDL_SCANCODE_KP_9, '9', kScanPgUp, true},
    {SDL_SCANCODE_KP_PERIOD, '.', kScanDel, true},
}};

// Keypad keys that are the same whatever the lock state.
struct FixedKey {
    SDL_Scancode scancode;
    KeyStroke key;
};

constexpr std::array<FixedKey, 5> kKeypadFixed = {{
    {SDL_SCANCODE_KP_ENTER, {13, 28}},
    {SDL_SCANCODE_KP_DIVIDE, {'/', 53}},
    {SDL_SCANCODE_KP_MULTIPLY, {'*', 55}},
    {SDL_SCANCODE_KP_MINUS, {'-', 74}},
    {SDL_SCANCODE_KP_PLUS, {'+', 78}},
}};

struct SymKey {
    SDL_Keycode sym;
    KeyStroke key;
};

constexpr std::array<SymKey, 13> kSpecialKeys = {{
    {SDLK_RETURN, {13, 28}},
    {SDLK_ESCAPE, {27, 1}},
    {SDLK_BACKSPACE, {8, 14}},
    {SDLK_UP, {0, kScanUp}},
    {SDLK_DOWN, {0, kScanDown}},
    {SDLK_LEFT, {0, kScanLeft}},
    {SDLK_RIGHT, {0, kScanRight}},
    {SDLK_HOME, {0, kScanHome}},
    {SDLK_END, {0, kScanEnd}},
    {SDLK_PAGEUP, {0, kScanPgUp}},
    {SDLK_PAGEDOWN, {0, kScanPgDn}},
    {SDLK_INSERT, {0, kScanIns}},
    {SDLK_DELETE, {0, kScanDel}},
}};

// F1..F10 alone and with Shift, Ctrl or Alt: four runs of ten scan codes.
constexpr uint8_t kScanShiftF1 = 84, kScanCtrlF1 = 94, kScanAltF1 = 104;
// Alt with 1..9, 0, -, = on the top row.
constexpr uint8_t kScanAlt1 = 120;
constexpr std::string_view kTopRow = "1234567890-=";

KeyDownMapping Key(KeyStroke k) { return {true, k}; }

std::optional<KeyDownMapping> MapKeypad(SDL_Scancode scancode, bool numLock) {
    for (const KeypadKey& k : kKeypad) {
        if (k.scancode != scancode) continue;
        if (numLock) return Key({k.digit, k.scan});
        if (!k.extendedWithoutNumLock) return KeyDownMapping{true, std::nullopt};
        return Key({0, k.scan});
    }
    for (const FixedKey& k : kKeypadFixed) {
        if (k.scancode == scancode) return Key(k.key);
    }
    return std::nullopt;
}

std::optional<KeyDownMapping> MapFunctionKey(SDL_Keycode sym, bool shift, bool ctrl, bool alt) {
    if (sym < SDLK_F1 || sym > SDLK_F10) return std::nullopt;
    const uint8_t first = alt ? kScanAltF1 : ctrl ? kScanCtrlF1 : shift ? kScanShiftF1 : kScanF1;
    return Key({0, static_cast<uint8_t>(first + (sym - SDLK_F1))});
}

// A printable key held with Ctrl or Alt: Ctrl+letter gives the control
// character, Alt+letter 0 and the letter's key; Alt with the top row of
// digits has a run of its own.
KeyDownMapping MapCombination(SDL_Keycode sym, bool alt) {
    if (sym >= SDLK_a && sym <= SDLK_z) {
        const uint8_t scan = ScanCodeForCharacter(static_cast<uint8_t>(sym));
        if (alt) return Key({0, scan});
        return Key({static_cast<uint8_t>(sym - SDLK_a + 1), scan});
    }
    const size_t digit = sym < 128 ? kTopRow.find(static_cast<char>(sym)) : std::string_view::npos;
    if (alt && digit != std::string_view::npos) return Key({0, static_cast<uint8_t>(kScanAlt1 + digit)});
    // Other combinations mean nothing to a DOS program; their text is dropped.
    return KeyDownMapping{true, std::nullopt};
}

}  // namespace

KeyDownMapping MapKeyDown(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    const bool shift = mod & KMOD_SHIFT;
    const bool ctrl = mod & KMOD_CTRL;
    const bool alt = mod & KMOD_LALT;
    if (auto keypad = MapKeypad(scancode, mod & KMOD_NUM)) return *keypad;
    // Ctrl with Pause is the PC's Break key.
    if (ctrl && (sym == SDLK_PAUSE || scancode == SDL_SCANCODE_PAUSE)) return Key(kCtrlBreakKey);
    if (auto function = MapFunctionKey(sym, shift, ctrl, alt)) return *function;
    for (const SymKey& k : kSpecialKeys) {
        if (k.sym == sym) return Key(k.key);
    }
    if (sym == SDLK_TAB) return Key({static_cast<uint8_t>(shift ? 0 : 9), 15});
    if ((ctrl || alt) && sym >= 32 && sym < 127) return MapCombination(sym, alt);
    return {};
}

std::vector<KeyStroke> MapTextInput(std::string_view utf8) {
    std::vector<KeyStroke> keys;
    for (char32_t code : DecodeUtf8(utf8)) {
        const int byte = UnicodeToCp437(code);
        if (byte < 0) continue;
        if (std::optional<KeyStroke> key = KeyForCharacter(static_cast<uint8_t>(byte))) keys.push_back(*key);
    }
    return keys;
}
