// Keys as a DOS program reads them: a character and the PC keyboard's scan
// code (US layout), or 0 and the scan code for the extended keys. Both hosts
// use these tables: the headless script names keys, the window maps real
// ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/cp437.h"  // DecodeUtf8
#include "machine/keyboard.h"

// Scan codes of the extended keys.
inline constexpr uint8_t kScanF1 = 59;  // F1..F10 are 59..68
inline constexpr uint8_t kScanHome = 71;
inline constexpr uint8_t kScanUp = 72;
inline constexpr uint8_t kScanPgUp = 73;
inline constexpr uint8_t kScanLeft = 75;
inline constexpr uint8_t kScanRight = 77;
inline constexpr uint8_t kScanEnd = 79;
inline constexpr uint8_t kScanDown = 80;
inline constexpr uint8_t kScanPgDn = 81;
inline constexpr uint8_t kScanIns = 82;
inline constexpr uint8_t kScanDel = 83;

// The scan code of the key that types a printable ASCII character on a US
// keyboard (shifted characters share their key's code); 0 for anything else.
uint8_t ScanCodeForCharacter(uint8_t ch);

// The keystroke for a typed character in code page 437: printable ASCII
// with its scan code, other bytes with scan code 0 (as Alt plus the numeric
// keypad typed them). Control characters give nothing.
std::optional<KeyStroke> KeyForCharacter(uint8_t ch);

// The keystroke for a key name: Enter, Esc, Backspace, Tab, Space, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1 to F10, CtrlBreak (any
// letter case).
std::optional<KeyStroke> KeyForName(std::string_view name);
