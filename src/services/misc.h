// Start-up of the display layer, the printer status and upper-casing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Start-up defaults of this layer; called once before any mode is set.
void InitServices();
// 1 ready, 2 ready but out of paper, 3 not ready (first parallel port).
uint8_t PrinterState();
// Letters a to z become A to Z; every other byte is unchanged.
std::string UpperCase(std::string_view text);
