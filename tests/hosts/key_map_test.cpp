// The window's key table, without a display: SDL key codes and modifier
// states in, DOS keys out.
#ifdef KALDER_WITH_SDL

#include <gtest/gtest.h>

#include <vector>

#include "hosts/sdl/key_map.h"

namespace {

// Holds one of three outcomes: {true, ch, scan} is a key, {true} is a press taken without giving a
// key, and {false} is a press left alone, perhaps for the text event. The mark for no key is -1
// because 0 is a real `ch`, that of the extended keys.
struct Expect {
    bool handled;
    int ch = -1;  // -1: no key
    int scan = -1;
};

// Compares one mapping with what is wanted. A failed ASSERT here leaves this function alone, so
// the calling loop still goes through its other cases.
void Check(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod, Expect want, const std::string& label) {
    const KeyDownMapping got = MapKeyDown(sym, scancode, mod);
    EXPECT_EQ(got.handled, want.handled) << label;
    if (want.ch < 0) {
        EXPECT_FALSE(got.key) << label;
        // Without a wanted key there is nothing to compare, and `got.key` must not be read.
        return;
    }
    ASSERT_TRUE(got.key) << label;
    EXPECT_EQ(got.key->ch, want.ch) << label;
    EXPECT_EQ(got.key->scan, want.scan) << label;
}

// For keys that their key code decides; the keypad tests do the reverse and pass SDLK_UNKNOWN with
// a real scan code.
constexpr SDL_Scancode kNone = SDL_SCANCODE_UNKNOWN;

TEST(KeyMap, SpecialAndExtendedKeys) {
    const struct {
        SDL_Keycode sym;
        uint16_t mod;
        Expect want;
        const char* label;
    } cases[] = {
        {SDLK_RETURN, 0, {true, 13, 28}, "Enter"},
        {SDLK_ESCAPE, 0, {true, 27, 1}, "Esc"},
        {SDLK_BACKSPACE, 0, {true, 8, 14}, "Backspace"},
        {SDLK_TAB, 0, {true, 9, 15}, "Tab"},
        {SDLK_TAB, KMOD_LSHIFT, {true, 0, 15}, "Shift+Tab"},
        {SDLK_UP, 0, {true, 0, 72}, "Up"},
        {SDLK_DOWN, 0, {true, 0, 80}, "Down"},
        {SDLK_LEFT, 0, {true, 0, 75}, "Left"},
        {SDLK_RIGHT, KMOD_RSHIFT, {true, 0, 77}, "Shift+Right"},
        {SDLK_HOME, 0, {true, 0, 71}, "Home"},
        {SDLK_END, 0, {true, 0, 79}, "End"},
        {SDLK_PAGEUP, 0, {true, 0, 73}, "PgUp"},
        {SDLK_PAGEDOWN, 0, {true, 0, 81}, "PgDn"},
        {SDLK_INSERT, 0, {true, 0, 82}, "Ins"},
        {SDLK_DELETE, 0, {true, 0, 83}, "Del"},
        // Printable keys are left to the text event, shifted or not, and so
        // is the right Alt, which is AltGr on many layouts.
        {SDLK_a, 0, {false}, "a"},
        {SDLK_a, KMOD_LSHIFT, {false}, "Shift+a"},
        {SDLK_SPACE, 0, {false}, "Space"},
        {SDLK_a, KMOD_RALT, {false}, "AltGr+a"},
        {SDLK_a, KMOD_CAPS, {false}, "Caps Lock a"},
        // Other Ctrl and Alt combinations give nothing and drop their text.
        {SDLK_1, KMOD_LCTRL, {true}, "Ctrl+1"},
        {SDLK_SEMICOLON, KMOD_LALT, {true}, "Alt+;"},
        // Keys a DOS program never saw.
        {SDLK_CAPSLOCK, 0, {false}, "Caps Lock"},
        {SDLK_F11, 0, {false}, "F11"},
        {SDLK_LSHIFT, 0, {false}, "Shift alone"},
    };
    for (const auto& c : cases) Check(c.sym, kNone, c.mod, c.want, c.label);
}

// Each run of ten has consecutive scan codes: F1 to F10 give 59 to 68 alone, and with Alt 104 to
// 113. Num Lock is in the list to show that it does not count as a modifier.
TEST(KeyMap, FunctionKeysAloneAndWithModifiers) {
    const struct {
        uint16_t mod;
        int first;
    } runs[] = {{0, 59}, {KMOD_NUM, 59}, {KMOD_LSHIFT, 84}, {KMOD_RCTRL, 94}, {KMOD_LALT, 104}};
    for (const auto& run : runs) {
        for (int i = 0; i < 10; ++i) {
            Check(SDLK_F1 + i, kNone, run.mod, {true, 0, run.first + i},
                  "F" + std::to_string(i + 1) + " mod " + std::to_string(run.mod));
        }
    }
}

// SDL's key codes for letters are their small ASCII letters, so the loop passes the character
// itself. Ctrl gives 1 to 26, for example 3 for 'c', and Alt gives 0 with the scan code of the
// same key. Shift is held along with Alt to show that it changes nothing.
TEST(KeyMap, CtrlAndAltLetters) {
    const char* qwerty = "qwertyuiop";
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string label(1, c);
        const KeyDownMapping plain = MapKeyDown(c, kNone, 0);
        EXPECT_FALSE(plain.handled) << label;
        const KeyDownMapping ctrl = MapKeyDown(c, kNone, KMOD_LCTRL);
        // Stops the test before an empty key is read below.
        ASSERT_TRUE(ctrl.key) << label;
        EXPECT_EQ(ctrl.key->ch, c - 'a' + 1) << label;
        const KeyDownMapping alt = MapKeyDown(c, kNone, KMOD_LALT | KMOD_LSHIFT);
        ASSERT_TRUE(alt.key) << label;
        EXPECT_EQ(alt.key->ch, 0) << label;
        EXPECT_EQ(alt.key->scan, ctrl.key->scan) << label;
    }
    // The letters' own keys: the top row runs from 16.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(MapKeyDown(qwerty[i], kNone, KMOD_LALT).key->scan, 16 + i);
    EXPECT_EQ(MapKeyDown(SDLK_a, kNone, KMOD_LALT).key->scan, 30);
    EXPECT_EQ(MapKeyDown(SDLK_m, kNone, KMOD_LALT).key->scan, 50);
    // Ctrl and Alt together: Alt decides.
    EXPECT_EQ(MapKeyDown(SDLK_x, kNone, KMOD_LALT | KMOD_LCTRL).key->ch, 0);
}

// Ctrl with Pause is the Break key. Its stroke, 0 and scan code 0, must
// come from nothing else: a program ends when it reads one.
TEST(KeyMap, CtrlPauseAloneIsCtrlBreak) {
    Check(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_LCTRL, {true, 0, 0}, "Ctrl+Pause");
    Check(SDLK_PAUSE, SDL_SCANCODE_PAUSE, KMOD_RCTRL, {true, 0, 0}, "right Ctrl+Pause");
    for (uint16_t mod : {uint16_t{0}, uint16_t{KMOD_LSHIFT}, uint16_t{KMOD_LALT}, uint16_t{KMOD_LCTRL},
                         uint16_t{KMOD_LCTRL | KMOD_LSHIFT}, uint16_t{KMOD_NUM}}) {
        // The key codes to try: those from 1 to 127, which cover the ASCII keys, and some named
        // keys outside that range.
        std::vector<SDL_Keycode> syms;
        for (SDL_Keycode sym = 1; sym < 128; ++sym) syms.push_back(sym);
        for (SDL_Keycode sym : {SDLK_F1, SDLK_F10, SDLK_F11, SDLK_F12, SDLK_UP, SDLK_HOME, SDLK_INSERT, SDLK_PRINTSCREEN,
                                SDLK_SCROLLLOCK, SDLK_MENU}) {
            syms.push_back(sym);
        }
        // Pause must not give Break unless Ctrl is held, so it joins the list for the other
        // modifiers. The test for the left Ctrl is enough because the modifiers above hold no
        // right one; adding that would need it here too.
        if (!(mod & KMOD_LCTRL)) syms.push_back(SDLK_PAUSE);
        for (SDL_Keycode sym : syms) {
            const KeyDownMapping got = MapKeyDown(sym, kNone, mod);
            EXPECT_FALSE(got.key && IsCtrlBreak(*got.key)) << "key " << sym << " with modifiers " << mod;
        }
        // SDL numbers these keypad scan codes without gaps, so the loop covers the operators,
        // Enter, the digits and the period.
        for (int keypad = SDL_SCANCODE_KP_DIVIDE; keypad <= SDL_SCANCODE_KP_PERIOD; ++keypad) {
            const KeyDownMapping got = MapKeyDown(SDLK_UNKNOWN, static_cast<SDL_Scancode>(keypad), mod);
            EXPECT_FALSE(got.key && IsCtrlBreak(*got.key)) << "keypad " << keypad << " with modifiers " << mod;
        }
    }
}

TEST(KeyMap, AltWithTheTopRow) {
    const std::string row = "1234567890-=";
    for (size_t i = 0; i < row.size(); ++i) {
        // The scan code follows the place in the row, not the digit: '1' gives 120, '0' in tenth
        // place 129, and '=' 131.
        Check(row[i], kNone, KMOD_LALT, {true, 0, 120 + static_cast<int>(i)}, std::string("Alt+") + row[i]);
    }
}

// Num Lock changes the character and not the scan code: keypad 7 gives '7' with 71 when it is on
// and 0 with 71, the same as Home, when it is off. Keypad 5 without the lock gives no key but
// still counts as handled.
TEST(KeyMap, NumericKeypadFollowsNumLock) {
    const struct {
        SDL_Scancode scancode;
        int digit, scan;
        Expect withoutNumLock;
    } keys[] = {
        {SDL_SCANCODE_KP_0, '0', 82, {true, 0, 82}},  {SDL_SCANCODE_KP_1, '1', 79, {true, 0, 79}},
        {SDL_SCANCODE_KP_2, '2', 80, {true, 0, 80}},  {SDL_SCANCODE_KP_3, '3', 81, {true, 0, 81}},
        {SDL_SCANCODE_KP_4, '4', 75, {true, 0, 75}},  {SDL_SCANCODE_KP_5, '5', 76, {true}},
        {SDL_SCANCODE_KP_6, '6', 77, {true, 0, 77}},  {SDL_SCANCODE_KP_7, '7', 71, {true, 0, 71}},
        {SDL_SCANCODE_KP_8, '8', 72, {true, 0, 72}},  {SDL_SCANCODE_KP_9, '9', 73, {true, 0, 73}},
        {SDL_SCANCODE_KP_PERIOD, '.', 83, {true, 0, 83}},
    };
    for (const auto& k : keys) {
        const std::string label = std::string("keypad ") + static_cast<char>(k.digit);
        // The key code SDL reports differs with the lock; the scan code decides.
        Check(SDLK_UNKNOWN, k.scancode, KMOD_NUM, {true, k.digit, k.scan}, label + " Num Lock on");
        Check(SDLK_UNKNOWN, k.scancode, 0, k.withoutNumLock, label + " Num Lock off");
    }
    // The operators and Enter give the same key whatever the lock says.
    const struct {
        SDL_Scancode scancode;
        Expect want;
    } fixed[] = {
        {SDL_SCANCODE_KP_ENTER, {true, 13, 28}},
        {SDL_SCANCODE_KP_DIVIDE, {true, '/', 53}},
        {SDL_SCANCODE_KP_MULTIPLY, {true, '*', 55}},
        {SDL_SCANCODE_KP_MINUS, {true, '-', 74}},
        {SDL_SCANCODE_KP_PLUS, {true, '+', 78}},
    };
    for (const auto& f : fixed) {
        Check(SDLK_UNKNOWN, f.scancode, 0, f.want, "fixed keypad key");
        Check(SDLK_UNKNOWN, f.scancode, KMOD_NUM, f.want, "fixed keypad key, Num Lock");
    }
}

// Each character gives at most one stroke, in the order of the text. '1' and '!' share scan code
// 2, being on the same key, while characters such as "é" get their code page value with scan code
// 0. A character outside the code page is left out without stopping the rest, so "a€b" still gives
// 'a' and 'b'.
TEST(KeyMap, TextBecomesCodePage437Keys) {
    const struct {
        const char* text;
        std::vector<std::pair<int, int>> keys;
    } cases[] = {
        {"a", {{'a', 30}}},
        {"A", {{'A', 30}}},
        {" ", {{' ', 57}}},
        {"1!", {{'1', 2}, {'!', 2}}},
        {"é", {{130, 0}}},
        {"ß", {{225, 0}}},
        {"£", {{156, 0}}},
        {"€", {}},          // not in code page 437
        {"a€b", {{'a', 30}, {'b', 48}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // Pairs let EXPECT_EQ compare and print the whole list, so a missing, extra or misplaced
        // stroke fails too.
        std::vector<std::pair<int, int>> got;
        for (const KeyStroke& k : MapTextInput(c.text)) got.emplace_back(k.ch, k.scan);
        EXPECT_EQ(got, c.keys) << c.text;
    }
}

}  // namespace

#endif  // KALDER_WITH_SDL
