// Drawing commands: circles, ellipses, lines, arcs, rectangles, fills and
// points, each drawn LineThickness strokes thick.
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "engine/commands.h"
#include "engine/engine_state.h"
#include "gfx/draw.h"

namespace {

int Thickness() { return Engine().LineThickness; }

void DrawStroke(int x1, int y1, int x2, int y2, uint16_t pattern) {
    GfxMove(x1, y1);
    if (pattern != 0) {
        GfxDashTo(x2, y2, pattern);
    } else {
        GfxDrawTo(x2, y2);
    }
}

// One stroke, then pairs of strokes on either side of it: across x for a
// steep line, across y otherwise. Thickness 2 and 3 both give three strokes.
void DrawThickLine(uint16_t pattern) {
    int x1 = Arg(1), y1 = Arg(2), x2 = Arg(3), y2 = Arg(4);
    DrawStroke(x1, y1, x2, y2, pattern);
    bool steep = std::abs(y1 - y2) > std::abs(x1 - x2);
    for (int i = 1; i <= Thickness() / 2; ++i) {
        int dx = steep ? i : 0;
        int dy = steep ? 0 : i;
        DrawStroke(x1 - dx, y1 - dy, x2 - dx, y2 - dy, pattern);
        DrawStroke(x1 + dx, y1 + dy, x2 + dx, y2 + dy, pattern);
    }
}

struct Point {
    int x, y;
};

// Angles count counter-clockwise on the screen, so y goes up with the sine.
Point ArcPoint(int x, int y, int rx, int ry, int degrees) {
    double radians = degrees * std::numbers::pi / 180.0;
    return {static_cast<int>(std::trunc(x + 0.5 + std::cos(radians) * rx)),
            static_cast<int>(std::trunc(y - 0.5 - std::sin(radians) * ry))};
}

}  // namespace

void CommandCircle(const std::string&) {
    ReadArgs(3);
    GfxMove(Arg(1), Arg(2));
    for (int i = 1; i <= Thickness(); ++i) GfxCircle(Arg(3) + i - 1);
}

void CommandEllipse(const std::string&) {
    ReadArgs(4);
    GfxMove(Arg(1), Arg(2));
    for (int i = 1; i <= Thickness(); ++i) GfxEllipse(Arg(3) + i - 1, Arg(4) + i - 1);
}

void CommandLine(const std::string&) {
    ReadArgs(4);
    Engine().CommandArgs[5] = 0;
    DrawThickLine(0);
}

void CommandDashedLine(const std::string&) {
    ReadArgs(5);
    DrawThickLine(static_cast<uint16_t>(Arg(5)));
}

// The arc runs in 4-degree steps from a0 and stops at the last step not
// beyond a1 (a1 below a0 goes round through 360).
void CommandArc(const std::string&) {
    ReadArgs(6);
    int x = Arg(1), y = Arg(2), rx = Arg(3), ry = Arg(4), a0 = Arg(5), a1 = Arg(6);
    if (a1 < a0) a1 += 360;
    // WORKAROUND: the ring count is a byte, so thickness 0 wraps to 256 rings,
    // as existing screens were drawn with it.
    auto lastRing = static_cast<uint8_t>(Thickness() - 1);
    for (int i = 0; i <= lastRing; ++i) {
        Point p = ArcPoint(x, y, rx + i, ry + i, a0);
        GfxMove(p.x, p.y);
        for (int a = a0 + 4; a <= a1; a += 4) {
            p = ArcPoint(x, y, rx + i, ry + i, a);
            GfxDrawTo(p.x, p.y);
        }
    }
}

void CommandRectangle(const std::string&) {
    char kind = SubLetter();
    Engine().LinePos = 3;
    ReadArgs(4);
    GfxSetBoxDepth(Thickness(), Thickness());
    if (kind == 'F') {
        GfxFillRect(Arg(1), Arg(3), Arg(2), Arg(4));
    } else {
        GfxBox(Arg(1), Arg(3), Arg(2), Arg(4));
    }
}

void CommandPaint(const std::string&) {
    ReadArgs(2);
    GfxPaint(Arg(1), Arg(2));
}

void CommandPoint(const std::string&) {
    ReadArgs(2);
    GfxPoint(Arg(1), Arg(2));
}
