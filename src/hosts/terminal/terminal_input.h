// What a terminal sends, turned into DOS keys: bytes in raw mode, UTF-8 for
// characters beyond ASCII (code page 437 where it has them), escape
// sequences for the cursor and function keys (both the CSI and the SS3
// forms, modifiers ignored), Alt+key as ESC and the key, and mouse reports
// (SGR and the older X10 form).
//
// A lone ESC is the Esc key only once nothing has followed it for a moment:
// until then it may be the start of a sequence whose rest is on its way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keyboard.h"

inline constexpr uint64_t kEscapeWaitMs = 40;

// A mouse report: the cell (0-based) and the buttons held after it (bit 0
// left, bit 1 right, bit 2 middle).
struct TerminalMouse {
    int column = 0, row = 0;
    uint8_t buttons = 0;
};

struct TerminalEvent {
    std::optional<KeyStroke> key;
    std::optional<TerminalMouse> mouse;
};

class TerminalInput {
public:
    // Bytes read from the terminal at `nowMs`.
    void Feed(std::string_view bytes, uint64_t nowMs);
    // Every event complete at `nowMs`, oldest first.
    std::vector<TerminalEvent> Take(uint64_t nowMs);
    // When a waiting ESC will count as the Esc key, if one waits.
    std::optional<uint64_t> EscapeDueMs() const;

private:
    std::string pending_;
    uint64_t lastFedMs_ = 0;
    uint8_t buttons_ = 0;
};
