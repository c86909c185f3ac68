// Whole files through the scrambling of scramble.h, as the authoring tool
// writes and reads them.
//
// A scrambled screen file is the plain file with every byte but CR and LF
// through ScrambleByte; its first byte must come out as the marker 0xD1, so
// the plain file must start with a blank, and it must be longer than 2
// bytes. A scrambled Live Text file is the two marker bytes D1h D3h followed
// by the scrambled text. Byte 26 (the DOS end-of-file mark) has no scrambled
// form: one at the very end of the plain file is left out, any other is an
// error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class ScrambledKind { ScreenFile, LiveText };

// On failure returns false with a one-line reason in `error`; `out` is then
// unspecified.
bool ScrambleFileBytes(std::vector<uint8_t> plain, ScrambledKind kind, std::vector<uint8_t>& out,
                       std::string& error);
bool UnscrambleFileBytes(const std::vector<uint8_t>& stored, ScrambledKind kind,
                         std::vector<uint8_t>& out, std::string& error);
