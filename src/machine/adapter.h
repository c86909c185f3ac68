// The emulated display adapter: the mode in force, its video pages of 8-bit
// colour indices, a virtual page, the 80 x 25 text cells of the text modes,
// the palette registers and the DAC.
//
// Pages hold one byte per pixel whatever the mode; values are masked to the
// mode's colours when written (a 2-colour mode keeps bit 0 only, as the real
// cards did). Page 0 is the one on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "machine/adapter_kind.h"
#include "machine/colors.h"
#include "machine/modes.h"

struct TextCell {
    uint8_t ch = ' ';
    uint8_t attr = 7;
    bool operator==(const TextCell&) const = default;
};

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr int kVirtualPage = 63;
// The cursor a mode set gives: the two bottom lines of the cell.
inline constexpr uint8_t kCursorStart = 6;
inline constexpr uint8_t kCursorEnd = 7;
inline constexpr uint8_t kCursorHidden = 0x20;

struct Adapter {
    AdapterKind kind = AdapterKind::Svga;
    const ModeInfo* info = FindMode(3);
    int mode = 3;
    int width = 80;   // pixels of the graphics mode; columns in text modes
    int height = 25;

    std::vector<std::vector<uint8_t>> pages;  // the adapter's own pages
    // Memory of pages a mode change dropped, kept for the next mode that
    // needs pages: screens switch modes often, and clearing memory costs
    // less than allocating it afresh.
    std::vector<std::vector<uint8_t>> sparePages;
    std::vector<uint8_t> virtualPage;         // page 63 when allocated
    bool virtualPageAllocated = false;
    bool virtualMemoryAvailable = true;       // false: page 63 cannot be had

    std::array<TextCell, kTextColumns * kTextRows> text{};
    int cursorColumn = 0;  // text cursor, 0-based
    int cursorRow = 0;
    // The text cursor's shape as the BIOS sets it: first and last scan line
    // in an 8-line cell (the card stretches them to its own cell height).
    // Bit 5 of the first line hides the cursor.
    uint8_t cursorStart = kCursorStart;
    uint8_t cursorEnd = kCursorEnd;

    std::array<uint8_t, 16> paletteRegs{};
    std::array<Rgb666, 256> dacs{};
    int cgaPalette = 1;

    // Bumped by every change to what the screen shows; hosts present a
    // frame only when it moved.
    uint64_t generation = 0;
};

// Puts the adapter into `mode` (which must exist in the table): fresh
// pages, cleared memory and the mode's default palette. Returns false and
// changes nothing when the kind lacks the mode.
bool AdapterSetMode(Adapter& a, int mode);

// Page memory, or nullptr when the page does not exist in this mode.
uint8_t* AdapterPage(Adapter& a, int page);
const uint8_t* AdapterPage(const Adapter& a, int page);

// The screen colour of every pixel value of the current mode (text modes:
// the 16 attribute colours).
std::array<Rgb888, 256> AdapterScreenColors(const Adapter& a);

inline void AdapterTouched(Adapter& a) { ++a.generation; }

// True when the text cursor shows: a text mode, a shape that is not hidden
// and a position on the screen.
bool TextCursorShown(const Adapter& a);
