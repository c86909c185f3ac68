// Screen numbers and delays typed by the viewer or read from the resume
// file: whole numbers in text, and the screen list's range.
#pragma once

#include <cstdint>
#include <string_view>

// Leading blanks, an optional "+" or "-", then decimal digits and nothing
// else. Numbers beyond the 64-bit range come back saturated (a screen
// number of twenty digits still means "the last screen"). False for
// anything else, an empty text included.
bool ParseWholeNumber(std::string_view text, int64_t& value);

// `number` limited to 1..ScreenCount.
uint8_t ClampToScreenList(int64_t number);
