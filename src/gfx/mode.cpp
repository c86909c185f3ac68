/*
 * Sets and queries the video mode and looks after the pages pixels are drawn on. State is split in
 * two: the adapter owns the mode, page memory and virtual page, while the kit holds the number of
 * the page drawing goes to. Calls that alter page 0 or the text cells end in AdapterTouched;
 * changes to other pages do not.
 */
#include "gfx/mode.h"

#include <algorithm>
#include <cstring>

#include "gfx/state.h"
#include "machine/machine.h"

namespace {

Adapter& Screen() { return Pc().adapter; }

bool ValidPage(int page) { return AdapterPage(Screen(), page) != nullptr; }

}  // namespace

void GfxSetMode(int mode) {
    Adapter& a = Screen();
    // With -1 the test short-circuits and AdapterSetMode is not called, so the current mode is
    // adopted. A refused mode returns before any kit or mouse state is reset.
    if (mode != -1 && !AdapterSetMode(a, mode)) return;
    GfxResetState();
    Kit().romFontHeight = a.info->romFontHeight;
    Pc().mouse.cursorVisible = false;
}

int GfxGetMode() { return Screen().mode; }

int GfxTestMode(int mode, int pages) {
    return AdapterPages(Screen().kind, mode) >= std::max(pages, 1) ? 1 : 0;
}

int GfxSvgaInit(int) { return AdapterHasSvga(Screen().kind) ? 1 : 0; }

int GfxGetMaxX() { return Screen().width - 1; }
int GfxGetMaxY() { return Screen().height - 1; }

void GfxSetPage(int page) {
    if (page >= 0 && page < static_cast<int>(Screen().pages.size())) Kit().drawPage = page;
}

int GfxGetPage() { return Kit().drawPage; }

int GfxAllocXmsPage(int page) {
    Adapter& a = Screen();
    if (page != kVirtualPage || !a.virtualMemoryAvailable || IsTextMode(*a.info)) return 1;
    // One byte per pixel, whatever the mode's colour count. Allocating again succeeds and wipes
    // the page back to 0.
    a.virtualPage.assign(static_cast<size_t>(a.width) * a.height, 0);
    a.virtualPageAllocated = true;
    return 0;
}

int GfxAllocEmsPage(int page) { return GfxAllocXmsPage(page); }
int GfxAllocPage(int page) { return GfxAllocXmsPage(page); }

int GfxFreePage(int page) {
    Adapter& a = Screen();
    if (page != kVirtualPage) return 1;
    // Nothing held is nothing to free: the display layer releases its spare
    // page after every mode change, also when page 1 served instead.
    if (!a.virtualPageAllocated) return 0;
    a.virtualPage.clear();
    a.virtualPage.shrink_to_fit();
    a.virtualPageAllocated = false;
    return 0;
}

int GfxInitXms() { return 0; }
int GfxInitEms() { return 0; }

void GfxCopyPage(int source, int destination) {
    // Equal pages must be turned away here, as std::copy_n does not allow a destination inside the
    // source range.
    if (source == destination || !ValidPage(source) || !ValidPage(destination)) return;
    Adapter& a = Screen();
    size_t size = static_cast<size_t>(a.width) * a.height;
    std::copy_n(AdapterPage(a, source), size, AdapterPage(a, destination));
    if (destination == 0) AdapterTouched(a);
}

void GfxErase() {
    Adapter& a = Screen();
    if (IsTextMode(*a.info)) {
        a.text.fill(TextCell{});
        AdapterTouched(a);
        return;
    }
    uint8_t* page = AdapterPage(a, Kit().drawPage);
    if (!page) return;
    std::memset(page, 0, static_cast<size_t>(a.width) * a.height);
    if (Kit().drawPage == 0) AdapterTouched(a);
}
