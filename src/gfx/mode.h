// Video modes and pages of the kit.
#pragma once

// Sets `mode` (-1 adopts the mode on the screen). Kit state starts fresh:
// colour 0, cursor at 0,0, box depth 1 x 1, drawing on page 0. An unknown or
// unavailable mode leaves everything as it was.
void GfxSetMode(int mode);
int GfxGetMode();
// 1 when the adapter offers `mode` with at least `pages` pages (0 counts as
// 1), else 0.
int GfxTestMode(int mode, int pages);
// The SVGA set-up: a chipset code, 0 when the card has no SVGA.
int GfxSvgaInit(int method);

int GfxGetMaxX();
int GfxGetMaxY();

// The page drawing goes to; only the adapter's own pages can be chosen, any
// other number is ignored.
void GfxSetPage(int page);
int GfxGetPage();

// Virtual page 63 in extended, expanded or conventional memory: 0 when
// allocated, else an error code. Any other page number fails.
int GfxAllocXmsPage(int page);
int GfxAllocEmsPage(int page);
int GfxAllocPage(int page);
int GfxFreePage(int page);
int GfxInitXms();
int GfxInitEms();

// Copies a whole page; nothing when either page is not there.
void GfxCopyPage(int source, int destination);
// Clears the drawing page (text modes: the text screen) to colour 0.
void GfxErase();
