// The sliding window over the file and the moves of the top line.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "livetext/live_text_view.h"
#include "machine/machine.h"
#include "services/events.h"

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kBlank = 32;
// Every forward shift re-reads the byte at this index and leaves the one
// after it stale, so a scan through a line that goes on past the buffer
// stops here.
constexpr int32_t kLastKeptIndex = kTextBufferSize - 2;

bool IsLineFeed(const LiveTextView& v, int32_t index) { return ByteAt(v, index) == kLineFeed; }

void FillBlanks(LiveTextView& v, int32_t from, int32_t count) {
    std::fill_n(v.TextBuffer.begin() + from, count, kBlank);
}

}  // namespace

uint8_t ByteAt(const LiveTextView& v, int32_t index) {
    if (index < 0 || index >= kTextBufferSize) return kBlank;
    return v.TextBuffer[static_cast<size_t>(index)];
}

int32_t ScanEnd(const LiveTextView& v) { return v.MoreAfter ? kLastKeptIndex : v.LastIndex; }

int32_t FindLineFeed(const LiveTextView& v, int32_t from, int32_t end) {
    // Every page drawn scans its lines to their ends, and a line may fill
    // the buffer: the search goes through memchr. Indices outside the
    // buffer hold blanks, never a line feed.
    const int32_t first = std::max(from, 0);
    const int32_t last = std::min(end, kTextBufferSize);
    if (first < last) {
        const uint8_t* start = v.TextBuffer.data();
        const void* found = std::memchr(start + first, kLineFeed, static_cast<size_t>(last - first));
        if (found) return static_cast<int32_t>(static_cast<const uint8_t*>(found) - start);
    }
    return std::max(from, end);
}

int32_t FindLineFeedBefore(const LiveTextView& v, int32_t before) {
    const int32_t last = std::min(before, kTextBufferSize);
    if (last > 1) {
        const uint8_t* start = v.TextBuffer.data();
        const void* found = memrchr(start + 1, kLineFeed, static_cast<size_t>(last - 1));
        if (found) return static_cast<int32_t>(static_cast<const uint8_t*>(found) - start);
    }
    return 0;
}

int32_t ReadTextAt(LiveTextView& v, int64_t offset, int32_t index, int32_t count) {
    index = std::clamp(index, 0, kTextBufferSize);
    count = std::clamp(count, 0, kTextBufferSize - index);
    int32_t done = 0;
    // A slow disk or a file on a network share keeps the program responsive.
    MachineKeepAlive();
    while (done < count && v.TextFile >= 0) {
        ssize_t got = pread(v.TextFile, v.TextBuffer.data() + index + done, static_cast<size_t>(count - done),
                            static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<int32_t>(got);
    }
    return done;
}

void LoadTextStart(LiveTextView& v) {
    v.MoreAfter = true;
    v.BufferStart = 0;
    v.LastIndex = kFileContinues;
    FillBlanks(v, 0, kTextBufferSize);
    v.ReadCount = ReadTextAt(v, 0, 0, kTextBufferSize);
    // A file of exactly the buffer's size is in it whole too: left to the
    // forward shift, it would move the window on by a byte and clip the
    // first character off the top row for good.
    if (v.ReadCount < kTextBufferSize || v.ReadCount >= v.FileSize) {
        v.MoreAfter = false;
        v.LastIndex = v.ReadCount - 1;
    }
    v.TopIndex = 0;
}

void LoadTextEnd(LiveTextView& v) {
    v.BufferStart = v.FileSize > kTextBufferSize - 1 ? v.FileSize - kTextBufferSize : 0;
    FillBlanks(v, 0, kTextBufferSize);
    v.ReadCount = ReadTextAt(v, v.BufferStart, 0, kTextBufferSize);
    v.LastIndex = v.ReadCount - 1;
    v.MoreAfter = false;
    v.TopIndex = v.LastIndex;
    if (IsLineFeed(v, v.TopIndex)) --v.TopIndex;
    v.TopIndex = std::max(v.TopIndex, 0);
}

void ShiftWindowForward(LiveTextView& v) {
    if (!v.MoreAfter) return;
    // The part of the file after the buffer, plus the byte at its last index
    // that is read again and one more: the new window starts n - 1 bytes on.
    int64_t n = std::min<int64_t>(v.FileSize - v.BufferStart - kTextBufferSize + 2, kShiftStep);
    if (n < 2) {
        // The file was shorter than when it was opened: what the buffer
        // holds is all there is.
        v.MoreAfter = false;
        v.LastIndex = kLastKeptIndex;
        return;
    }
    const auto shift = static_cast<int32_t>(n);
    v.ReadCount = shift;
    std::memmove(v.TextBuffer.data(), v.TextBuffer.data() + shift - 1, static_cast<size_t>(kTextBufferSize - shift));
    FillBlanks(v, kTextBufferSize - 1 - shift, shift);
    ReadTextAt(v, v.BufferStart + kLastKeptIndex, kTextBufferSize - 1 - shift, shift);
    FlushInput();
    if (shift < kShiftStep) {
        v.MoreAfter = false;
        v.LastIndex = kLastKeptIndex;
    }
    // The bytes moved by shift - 1 places, and the top line with them.
    // (Taking off the whole shift would put the top one byte early: on the
    // last character of the line before, shown as a row of its own.)
    v.BufferStart += shift - 1;
    v.TopIndex -= shift - 1;
}

void ShiftWindowBack(LiveTextView& v) {
    if (v.BufferStart < 1) return;
    // A whole step back, not the size of the last forward shift: after the
    // short shift that reached the end of the file, moving up would
    // otherwise crawl back a few bytes at a time.
    const auto n = static_cast<int32_t>(std::min<int64_t>(v.BufferStart, kShiftStep));
    // The buffer's first byte is a line start only by chance: a top line
    // there may have begun before it.
    const bool topAtBufferStart = v.TopIndex < 1;
    v.MoreAfter = true;
    v.LastIndex = kFileContinues;
    std::memmove(v.TextBuffer.data() + n, v.TextBuffer.data(), static_cast<size_t>(kTextBufferSize - n));
    FillBlanks(v, 0, n);
    v.BufferStart -= n;
    ReadTextAt(v, v.BufferStart, 0, n);
    FlushInput();
    v.TopIndex += n;
    // Back to the LF before that line, so the top row shows it whole.
    if (topAtBufferStart && v.TopIndex > 0) v.TopIndex = FindLineFeedBefore(v, v.TopIndex + 1);
}

void ClampTopToEnd(LiveTextView& v) {
    v.AtEnd = false;
    const int32_t end = ScanEnd(v);
    int32_t i = v.TopIndex;
    if (IsLineFeed(v, i)) ++i;
    for (int k = 0; k < v.LinesPerPage; ++k) i = FindLineFeed(v, i, end) + 1;
    // While the file goes on, the page cannot reach its end.
    if (v.MoreAfter) return;
    if (i >= v.LastIndex) v.AtEnd = true;
    if (i > v.LastIndex) {
        v.TopIndex = v.LastIndex;
        for (int k = 0; k < v.LinesPerPage && v.TopIndex > 0; ++k) v.TopIndex = FindLineFeedBefore(v, v.TopIndex) - 1;
        v.TopIndex = std::max(v.TopIndex + 1, 0);
    }
}

void LineDown(LiveTextView& v) {
    const int32_t end = ScanEnd(v);
    if (IsLineFeed(v, v.TopIndex) && v.TopIndex < end) ++v.TopIndex;
    v.TopIndex = FindLineFeed(v, v.TopIndex, end);
}

void LineUp(LiveTextView& v) {
    if (v.TopIndex < 1) return;
    --v.TopIndex;
    if (v.TopIndex < 1) return;
    if (ByteAt(v, v.TopIndex) == kCarriageReturn) {
        --v.TopIndex;
        if (v.TopIndex < 1) return;
    }
    if (IsLineFeed(v, v.TopIndex)) {
        --v.TopIndex;
        if (v.TopIndex < 1) return;
    }
    v.TopIndex = FindLineFeedBefore(v, v.TopIndex);
}

void PageDown(LiveTextView& v) {
    // A window of one row pages by single lines.
    if (v.LinesPerPage < 2) {
        LineDown(v);
    } else {
        const int32_t end = ScanEnd(v);
        for (int k = 0; k < v.LinesPerPage - 1; ++k) {
            v.TopIndex = FindLineFeed(v, v.TopIndex, end + 1);
            if (v.TopIndex < end) ++v.TopIndex;
        }
        while (v.TopIndex > 0 && IsLineFeed(v, v.TopIndex)) --v.TopIndex;
        v.TopIndex = std::min(v.TopIndex, kTextBufferSize - 1);
    }
    if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
}

void PageUp(LiveTextView& v) {
    for (int k = 0; k < v.LinesPerPage - 1; ++k) {
        LineUp(v);
        // Stopped by the buffer's start: the line above began before it, so
        // the window moves back first and the page goes up by whole lines.
        if (v.TopIndex < 1 && v.BufferStart > 0) ShiftWindowBack(v);
    }
    if (v.TopIndex < kShiftBackAt) ShiftWindowBack(v);
}
