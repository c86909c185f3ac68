/*
 * Switches a display adapter between modes and turns its palette state into RGB colours.
 * AdapterSetMode selects the mode record, then resets pages, text cells, cursor and palette
 * together. AdapterScreenColors later reads that record and palette, so a.info must be set before
 * it or TextCursorShown is called.
 */
#include "machine/adapter.h"

#include <algorithm>

namespace {

void LoadDefaultPalette(Adapter& a) {
    a.dacs = DefaultVgaDacs();
    a.cgaPalette = 1;
    switch (a.info->model) {
        case ColorModel::Ega16:
            // EGA-compatible modes: the registers name one of 64 colours,
            // which the DAC holds in its first 64 entries.
            a.paletteRegs = StandardEgaPalette();
            for (uint8_t i = 0; i < 64; ++i) a.dacs[i] = EgaColor(i);
            break;
        default:
            for (uint8_t i = 0; i < 16; ++i) a.paletteRegs[i] = i;
            break;
    }
}

// Both arguments wrap: palette 3 with v 6 reads row 1, column 2, which is colour 13.
Rgb888 CgaColor(int palette, uint8_t v) {
    // Mode 4/5 colours: background black, then the bright colours of the
    // selected palette (0: green, red, yellow; 1: cyan, magenta, white).
    static constexpr int kPalettes[2][4] = {{0, 10, 12, 14}, {0, 11, 13, 15}};
    return ToRgb888(StandardColor(kPalettes[palette & 1][v & 3]));
}

}  // namespace

bool AdapterSetMode(Adapter& a, int mode) {
    const ModeInfo* info = FindMode(mode);
    int pages = AdapterPages(a.kind, mode);
    // Rejected before anything is written, so a failed switch leaves the current mode intact.
    if (!info || pages < 1) return false;
    a.info = info;
    a.mode = mode;
    a.width = info->width;
    a.height = info->height;
    const size_t wanted = IsTextMode(*info) ? 0 : static_cast<size_t>(pages);
    // Surplus pages are parked with their memory and taken back when a later mode needs more:
    // going from 4 pages to 1 parks three.
    while (a.pages.size() > wanted) {
        a.sparePages.push_back(std::move(a.pages.back()));
        a.pages.pop_back();
    }
    while (a.pages.size() < wanted) {
        if (a.sparePages.empty()) {
            a.pages.emplace_back();
        } else {
            a.pages.push_back(std::move(a.sparePages.back()));
            a.sparePages.pop_back();
        }
    }
    // Reused pages still hold old pixels and perhaps another size; assign corrects both.
    for (std::vector<uint8_t>& page : a.pages) page.assign(static_cast<size_t>(info->width) * info->height, 0);
    a.text.fill(TextCell{});
    a.cursorColumn = 0;
    a.cursorRow = 0;
    a.cursorStart = kCursorStart;
    a.cursorEnd = kCursorEnd;
    LoadDefaultPalette(a);
    AdapterTouched(a);
    return true;
}

bool TextCursorShown(const Adapter& a) {
    return IsTextMode(*a.info) && !(a.cursorStart & kCursorHidden) && a.cursorStart <= a.cursorEnd &&
           a.cursorColumn >= 0 && a.cursorColumn < kTextColumns && a.cursorRow >= 0 && a.cursorRow < kTextRows;
}

// The pointer holds only until the next mode switch, which may park or reallocate the page.
uint8_t* AdapterPage(Adapter& a, int page) {
    if (page == kVirtualPage) return a.virtualPageAllocated ? a.virtualPage.data() : nullptr;
    if (page < 0 || page >= static_cast<int>(a.pages.size())) return nullptr;
    return a.pages[static_cast<size_t>(page)].data();
}

const uint8_t* AdapterPage(const Adapter& a, int page) {
    // The cast is sound because the other overload only looks the page up.
    return AdapterPage(const_cast<Adapter&>(a), page);
}

std::array<Rgb888, 256> AdapterScreenColors(const Adapter& a) {
    // Entries a model does not set keep this initial value.
    std::array<Rgb888, 256> out{};
    switch (a.info->model) {
        case ColorModel::Text:
            for (int i = 0; i < 16; ++i) out[static_cast<size_t>(i)] = ToRgb888(StandardColor(i));
            break;
        case ColorModel::Cga4:
            for (uint8_t i = 0; i < 4; ++i) out[i] = CgaColor(a.cgaPalette, i);
            break;
        case ColorModel::Mono2:
            out[1] = {255, 255, 255};
            break;
        case ColorModel::Ega16:
        case ColorModel::Vga16:
            // Two lookups: the pixel value picks a register, whose low six bits pick one of the
            // first 64 DAC entries.
            for (size_t i = 0; i < 16; ++i) out[i] = ToRgb888(a.dacs[a.paletteRegs[i] & 63]);
            break;
        case ColorModel::Vga256:
            for (size_t i = 0; i < 256; ++i) out[i] = ToRgb888(a.dacs[i]);
            break;
    }
    return out;
}
