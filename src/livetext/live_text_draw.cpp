// The rows of the window.
#include <algorithm>

#include "gfx/draw.h"
#include "livetext/live_text_view.h"
#include "machine/machine.h"
#include "machine/scramble.h"
#include "services/state.h"
#include "services/upper_case.h"

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kFirstShown = 32;
// A row is highlighted when the phrase is in this many of its first
// characters.
constexpr size_t kHighlightSpan = 80;
constexpr int kHighlightFace = 7;
constexpr int kHighlightText = 0;

}  // namespace

std::string TakeRowText(const LiveTextView& v, int32_t& i) {
    std::string row;
    const int32_t end = ScanEnd(v);
    while (i <= end && ByteAt(v, i) != kLineFeed && row.size() < kRowLimit) {
        uint8_t c = ByteAt(v, i);
        bool shown = true;
        if (v.Scrambled) {
            // Carriage returns stay plain in a scrambled file; the two
            // marker bytes at its start are no text.
            if (c != 13) c = UnscrambleByte(c);
            shown = v.BufferStart + i > 1;
        }
        if (shown && c >= kFirstShown) row.push_back(static_cast<char>(c));
        ++i;
    }
    // The rest of a line too long for a row is not shown.
    i = FindLineFeed(v, i, end + 1);
    if (i < v.LastIndex) ++i;
    return row;
}

void FitRowToWidth(const LiveTextView& v, std::string& row) {
    while (!row.empty() && v.Screen.textWidth(row) > v.X2 - v.X1) row.pop_back();
}

void DrawPage(LiveTextView& v, const std::string& phrase) {
    ClampTopToEnd(v);
    int32_t i = v.TopIndex;
    if (ByteAt(v, i) == kLineFeed) ++i;
    for (int r = 0; r < v.LinesPerPage; ++r) {
        MachineKeepAlive();
        std::string row = TakeRowText(v, i);
        FitRowToWidth(v, row);
        const bool highlighted =
            !phrase.empty() && UpperCase(std::string_view(row).substr(0, kHighlightSpan)).find(phrase) != std::string::npos;
        const int top = v.Y1 + r * v.LineHeight;
        GfxSetColor(highlighted ? kHighlightFace : v.Background);
        GfxFillRect(v.X1, v.X2, top, top + v.LineHeight);
        GfxMove(v.X1, top);
        GfxSetColor(highlighted ? kHighlightText : Display().CurrentColor);
        v.Screen.drawText(row);
    }
    // Past the last row, but never past the buffer (the last row may end
    // at its last byte).
    if (!phrase.empty()) v.TopIndex = std::min(i, kTextBufferSize - 1);
}
