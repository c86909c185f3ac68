/*
 * Turns decimal text into a number that saturates instead of overflowing, and fits a number into
 * the loaded list's range.
 */
#include "shell/screen_number.h"

#include <algorithm>
#include <limits>

#include "shell/shell_state.h"

bool ParseWholeNumber(std::string_view text, int64_t& value) {
    size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos) return false;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    if (i == text.size()) return false;
    constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        auto digit = static_cast<uint64_t>(text[i] - '0');
        // Once at the largest value, further digits leave it there.
        magnitude = magnitude > (kLargest - digit) / 10 ? kLargest : magnitude * 10 + digit;
    }
    // Saturation stops at the largest positive value, so the negation cannot overflow.
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

uint8_t ClampToScreenList(int64_t number) {
    // The inner max gives an empty list the range 1 to 1, as std::clamp needs its bounds in order.
    return static_cast<uint8_t>(std::clamp<int64_t>(number, 1, std::max<int64_t>(1, Shell().ScreenCount)));
}
