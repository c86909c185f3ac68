// Code page 437, the character set of every text in the system, and its
// conversion to Unicode at the edges (a terminal, the font tool).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
