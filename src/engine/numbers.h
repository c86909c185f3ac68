// Numbers in screen lines.
//
// A token is the run of characters from the scan position up to the next
// blank or the end of the line; only its first five characters count. It is
// converted as a signed integer: leading blanks skipped, an optional "+" or
// "-", then decimal digits or "$" and hexadecimal digits, computed in 32 bits
// of which the low 16 are the result.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr size_t kNumberTokenLimit = 5;

// Converts `text` as above (without the five-character cut). On success
// returns the number and sets `errorPos` to 0. Otherwise returns 0 and sets
// `errorPos` to the 1-based position of the first character that could not
// be used, or to one past the end when the text stops where a digit was
// needed ("-", "$"); an empty text therefore gives 1.
int16_t ConvertNumber(std::string_view text, int16_t& errorPos);

// The next token of ScreenLine from LinePos, converted; LinePos moves past
// the blank that ends the token. Shared().NumberError gets the error
// position (0 when the token was valid).
int16_t NextNumber();
