// The one upper-casing every case-insensitive comparison uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Letters a to z become A to Z; every other byte is unchanged.
std::string UpperCase(std::string_view text);
// The same for one key code.
inline uint8_t UpperCaseCode(uint8_t code) {
    return code >= 'a' && code <= 'z' ? static_cast<uint8_t>(code - 'a' + 'A') : code;
}
