// Code page 437, the character set of every text in the system, and its
// conversion to Unicode at the edges (a terminal, the font tool).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The Unicode code point shown for a code page 437 byte. Bytes 1 to 31 and
// 127 are the PC's graphic characters (smileys, arrows, the house); 0 is
// a blank.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte for a code point, or -1 when code page 437 has no such character.
int UnicodeToCp437(char32_t code);

// Bytes in code page 437 as UTF-8. Line breaks are not special here.
std::string Cp437ToUtf8(std::string_view bytes);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code);

// Splits UTF-8 text into code points; a byte that is not part of valid UTF-8
// stands for itself, so broken input never stops the caller.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// Text typed on a terminal (UTF-8, a stray byte standing for itself as
// above) in code page 437, control characters as they are; nothing when a
// character has no place there.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);
