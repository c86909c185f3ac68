// Start-up of the display layer, the printer status and upper-casing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Start-up defaults of this layer; called once before any mode is set.
void InitServices();
// 1 ready, 2 ready but out of paper, 3 not ready (first parallel port).
uint8_t PrinterState();
// The same decision from a BIOS printer status byte: ready is bit 7 (not
// busy) and bit 4 (selected) set with bit 3 (I/O error) clear; a ready
// printer with bit 5 (out of paper) set gives 2.
uint8_t PrinterStateFromBios(uint8_t status);
// Letters a to z become A to Z; every other byte is unchanged.
std::string UpperCase(std::string_view text);
