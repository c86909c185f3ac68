// The byte mapping of scrambled screen files and Live Text files.
//
// It lives in the machine layer, beside the other byte-level conventions of
// DOS data (code page 437, DOS file names), because both the screen engine
// and the Live Text viewer read scrambled files and neither may call the
// other.
//
// A stored byte is unscrambled by subtracting kScrambleOffset (177) modulo
// 256; three results are then replaced, because they would break a line or
// end a DOS text file:
//
//   result 10 (line feed)         becomes 'Y' (89)
//   result 13 (carriage return)   becomes '\' (92)
//   result 26 (end-of-file mark)  becomes 'i' (105)
//
// Those three characters are exactly the ones that plain subtraction never
// yields from an ordinary stored byte, so the mapping is one-to-one between
// the stored bytes an author's tool writes (every value but 10, 13 and 26)
// and the plain bytes it can scramble (every value but 10, 13 and 26).
// Carriage returns and line feeds are never scrambled: they stay plain in a
// scrambled file so that its lines are found on the stored bytes.
//
// The offset is chosen so that a blank scrambles to 0xD1, the marker a
// scrambled screen file starts with, and '"' to 0xD3: a screen file whose
// first line begins with a blank (a line that does nothing) can be
// scrambled, and one that begins with a blank and '"' carries the two-byte
// Live Text marker too.
#pragma once

#include <cstdint>

inline constexpr uint8_t kScrambleOffset = 177;
inline constexpr uint8_t kScrambledScreenMarker = 0xD1;
inline constexpr uint8_t kScrambledTextMarker2 = 0xD3;  // second byte of a Live Text file

// Stored byte -> plain byte. Never returns 10, 13 or 26.
uint8_t UnscrambleByte(uint8_t stored);

// Plain byte -> stored byte, the inverse of UnscrambleByte. Carriage return
// and line feed come back unchanged (they are never scrambled); no other
// byte scrambles to 10, 13 or 26. Byte 26 has no scrambled form: the result
// for it unscrambles to 'i'.
uint8_t ScrambleByte(uint8_t plain);
