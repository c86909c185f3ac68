// The input script of a headless run: one step per line, but for `type`.
//
//   key NAME      one key: a printable character or a key name (dos_keys.h)
//   type TEXT     every character of the rest of the line, blanks included,
//                 one character a step (as many steps as characters)
//   mouse X Y     moves the pointer to mode pixel (X, Y)
//   press B       holds button B (left, right or middle)
//   release B     lets it go
//   click B       presses B; it is released when the next step is carried
//                 out, or 50 ms later when the click was the last step
//   wait MS       MS more milliseconds pass before the next step
//   snap FILE     saves the screen as an indexed PNG
//
// A line whose first non-blank character is '#' is a comment, and so is a
// word starting with '#' after a step's arguments (not in `type` text).
//
// Timing: every step but `wait` falls due 50 ms of virtual time after the
// step before it (the first at 50 ms); a `wait` falls due MS after the step
// before it and pushes everything after it back by MS.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

inline constexpr uint64_t kStepSpacingMs = 50;
inline constexpr uint32_t kLongestWaitMs = 24u * 60u * 60u * 1000u;

enum class StepKind { Key, Type, Mouse, Press, Release, Click, Wait, Snap };

struct ScriptStep {
    StepKind kind = StepKind::Key;
    int line = 0;                  // 1-based line in the script
    std::string text;              // the line as written, for messages
    uint64_t dueMs = 0;            // virtual time at which it is carried out
    std::vector<KeyStroke> keys;   // key and type: the one key of the step
    int x = 0, y = 0;              // mouse
    uint8_t button = 0;            // press, release, click: kLeftButton etc.
    uint32_t waitMs = 0;           // wait
    std::string file;              // snap
};

struct Script {
    std::vector<ScriptStep> steps;
};

// Parses script text. On a malformed line returns false with `error` naming
// the line ("line 3: unknown key name 'Entr'"); `script` is then unchanged.
bool ParseScript(std::string_view text, Script& script, std::string& error);

// Reads and parses a script file; a file that cannot be read is an error.
bool LoadScript(const std::string& path, Script& script, std::string& error);
