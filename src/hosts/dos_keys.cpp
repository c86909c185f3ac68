/*
 * Turns characters and key names into keystrokes by linear search of two constant tables. Typed
 * characters get their scan code from their position in a keyboard row, while named keys carry a
 * complete keystroke. Nothing here changes state, so calls may come in any order.
 */
#include "hosts/dos_keys.h"

#include <array>

#include "machine/cp437.h"

namespace {

// The printable characters of each key row, unshifted and shifted, with the
// scan code of the row's first key.
struct KeyRow {
    uint8_t firstScan;
    std::string_view plain;
    // Must be as long as `plain`: the search indexes both with one counter, bounded by the length
    // of `plain`.
    std::string_view shifted;
};

constexpr std::array<KeyRow, 5> kKeyRows = {{
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {57, " ", " "},
}};

struct NamedKey {
    std::string_view name;
    KeyStroke key;
};

// Keep the size equal to the number of entries; a spare one would have an empty name and match an
// empty string.
constexpr std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", {13, 28}},
    {"Esc", {27, 1}},
    {"Backspace", {8, 14}},
    {"Tab", {9, 15}},
    {"Space", {32, 57}},
    {"Up", {0, kScanUp}},
    {"Down", {0, kScanDown}},
    {"Left", {0, kScanLeft}},
    {"Right", {0, kScanRight}},
    {"Home", {0, kScanHome}},
    {"End", {0, kScanEnd}},
    {"PgUp", {0, kScanPgUp}},
    {"PgDn", {0, kScanPgDn}},
    {"Ins", {0, kScanIns}},
    {"Del", {0, kScanDel}},
    {"F1", {0, kScanF1 + 0}},
    {"F2", {0, kScanF1 + 1}},
    {"F3", {0, kScanF1 + 2}},
    {"F4", {0, kScanF1 + 3}},
    {"F5", {0, kScanF1 + 4}},
    {"F6", {0, kScanF1 + 5}},
    {"F7", {0, kScanF1 + 6}},
    {"F8", {0, kScanF1 + 7}},
    {"F9", {0, kScanF1 + 8}},
    {"F10", {0, kScanF1 + 9}},
    {"CtrlBreak", kCtrlBreakKey},
}};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

uint8_t ScanCodeForCharacter(uint8_t ch) {
    for (const KeyRow& row : kKeyRows) {
        for (size_t i = 0; i < row.plain.size(); ++i) {
            if (row.plain[i] == ch || row.shifted[i] == ch) {
                // Both 'd' and 'D' are at index 2 of the row starting at 30, giving 32.
                return static_cast<uint8_t>(row.firstScan + i);
            }
        }
    }
    return 0;
}

// Control codes, 127 included, are refused here, so Enter or Tab must come through KeyForName.
std::optional<KeyStroke> KeyForCharacter(uint8_t ch) {
    if (ch < 32 || ch == 127) return std::nullopt;
    if (ch < 127) return KeyStroke{ch, ScanCodeForCharacter(ch)};
    return KeyStroke{ch, 0};
}

std::optional<KeyStroke> KeyForName(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (SameIgnoringCase(k.name, name)) return k.key;
    }
    return std::nullopt;
}

