// Drawing: colour, cursor, points, lines, rectangles, circles, flood fill.
// Every operation clips to the screen and draws on the page chosen by
// GfxSetPage. Nothing is drawn in the text modes.
#pragma once

#include <cstdint>

void GfxSetColor(int color);
int GfxGetColor();

void GfxMove(int x, int y);
int GfxGetX();
int GfxGetY();

void GfxPoint(int x, int y);
// Colour of a pixel; 0 outside the screen.
int GfxGetPixel(int x, int y);

// Line from the cursor to (x, y), both ends drawn; the cursor ends at (x, y).
// Clipping keeps exactly the on-screen pixels of the whole line, whatever
// the end points.
void GfxDrawTo(int x, int y);
// As GfxDrawTo, pixel i of the line (0 = the cursor's end) drawn when bit
// (15 - i % 16) of `pattern` is set.
void GfxDashTo(int x, int y, uint16_t pattern);

// Inclusive bounds; swapped bounds are put in order. Both variants clip.
void GfxFillRect(int minX, int maxX, int minY, int maxY);
void GfxFillRectClipped(int minX, int maxX, int minY, int maxY);
// Outline whose top and bottom edges are boxDepthY rows and left and right
// edges boxDepthX columns thick, drawn inward from the bounds; a depth as
// large as the box fills it, a depth of 0 or less leaves those edges out.
void GfxBox(int minX, int maxX, int minY, int maxY);
void GfxSetBoxDepth(int depthY, int depthX);

// Circle around the cursor; the vertical radius is `radius` times the mode's
// pixel aspect rounded to nearest, so the circle looks round on a 4:3
// monitor. Radius 0 draws the centre pixel; a vertical radius that rounds to
// 0 gives the horizontal line across the centre; negative draws nothing.
void GfxCircle(int radius);
// Ellipse around the cursor; nothing when a radius is 0 or less.
void GfxEllipse(int radiusX, int radiusY);

// Flood fill, in the current colour, of the region of the seed's colour
// 4-connected to (x, y). Nothing when the seed is off the screen or already
// holds the current colour (as stored, i.e. masked to the mode's colours).
// Uses its own bounded heap stack, never recursion.
void GfxPaint(int x, int y);
