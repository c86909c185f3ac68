/*
 * Cuts the next blank-delimited token out of ScreenLine and converts it, leaving LinePos ready for
 * the following call. Bad input never stops a command: it yields 0 and an error position.
 */
#include "engine/numbers.h"

#include <string>

#include "engine/engine_state.h"
#include "services/state.h"

namespace {

int DigitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (!hex) return -1;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int16_t ConvertNumber(std::string_view text, int16_t& errorPos) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    bool hex = i < text.size() && text[i] == '$';
    if (hex) ++i;

    size_t firstDigit = i;
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        int digit = DigitValue(text[i], hex);
        if (digit < 0) break;
        value = value * (hex ? 16u : 10u) + static_cast<uint32_t>(digit);
    }
    // No digit at all, or something after the digits.
    if (i == firstDigit || i < text.size()) {
        // "12x" stops at i = 2, so the position is 3 and the 12 is dropped.
        errorPos = static_cast<int16_t>(i + 1);
        return 0;
    }
    errorPos = 0;
    if (negative) value = 0u - value;
    // Values wrap: 40000 comes back as -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFFu));
}

int16_t NextNumber() {
    EngineState& e = Engine();
    std::string token;
    auto length = static_cast<int>(e.ScreenLine.size());
    while (e.LinePos >= 1 && e.LinePos <= length && e.ScreenLine[e.LinePos - 1] != ' ') {
        // Surplus characters are skipped but still consumed: "-32768" converts as "-3276".
        if (token.size() < kNumberTokenLimit) token += e.ScreenLine[e.LinePos - 1];
        ++e.LinePos;
    }
    // A second blank in a row therefore reads as an empty token: 0 with error position 1, as does
    // reading past the line's end.
    ++e.LinePos;  // past the blank
    return ConvertNumber(token, Shared().NumberError);
}
