// The printer status of the first parallel port, as the layers above see it.
#pragma once

#include <cstdint>

// 1 ready, 2 ready but out of paper, 3 not ready (first parallel port).
uint8_t PrinterState();
// The same decision from a BIOS printer status byte: ready is bit 7 (not
// busy) and bit 4 (selected) set with bit 3 (I/O error) clear; a ready
// printer with bit 5 (out of paper) set gives 2.
uint8_t PrinterStateFromBios(uint8_t status);
