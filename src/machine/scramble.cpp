#include "machine/scramble.h"

namespace {

// Results of the subtraction that must not appear in a text, and the
// characters that take their place.
struct Substitution {
    uint8_t result;
    uint8_t replacement;
};

constexpr Substitution kSubstitutions[] = {
    {10, static_cast<uint8_t>(10 - kScrambleOffset)},  // 'Y'
    {13, static_cast<uint8_t>(13 - kScrambleOffset)},  // '\'
    {26, static_cast<uint8_t>(26 - kScrambleOffset)},  // 'i'
};

}  // namespace

uint8_t UnscrambleByte(uint8_t stored) {
    auto result = static_cast<uint8_t>(stored - kScrambleOffset);
    for (const Substitution& s : kSubstitutions) {
        if (result == s.result) return s.replacement;
    }
    return result;
}

uint8_t ScrambleByte(uint8_t plain) {
    if (plain == 10 || plain == 13) return plain;
    for (const Substitution& s : kSubstitutions) {
        if (plain == s.replacement) return static_cast<uint8_t>(s.result + kScrambleOffset);
    }
    return static_cast<uint8_t>(plain + kScrambleOffset);
}
