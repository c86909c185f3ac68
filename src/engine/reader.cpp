#include "engine/reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/engine_state.h"
#include "machine/scramble.h"
#include "gfx/draw.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"

namespace {

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
// The most bytes TakePlainRun takes at once: a long line still goes by in
// few steps, and looking for a line end in a file without line feeds costs
// little per line.
constexpr int32_t kPlainRunLimit = 256;

void HoldBuffer(ScreenReader& r) {
    r.ReadBuffer.assign(kReadBlockSize, 0);
    r.BufferHeld = true;
}

// The buffer is given up, but its memory stays for the next hold: a screen
// gives it up around every picture, sound and effect, and taking fresh
// memory each time costs more than keeping 16 KiB.
void FreeBuffer(ScreenReader& r) {
    r.ReadBuffer.clear();
    r.BufferHeld = false;
}

// DOS ignores blanks at the end of a file name; Linux would not.
std::string DosPath(const std::string& name) {
    size_t end = name.find_last_not_of(' ');
    return FindDosFile(end == std::string::npos ? std::string() : name.substr(0, end + 1));
}

// Reads the next block. BytesLeft already counts the byte about to be taken
// from it. A file that shrank under us ends where its bytes end; false when
// not even that byte is there.
bool RefillBuffer(ScreenReader& r) {
    size_t got = r.file < 0 ? 0 : ReadUpTo(r.file, r.ReadBuffer.data(), r.ReadBuffer.size());
    // What a short block did not fill holds nothing of the last one.
    std::fill(r.ReadBuffer.begin() + static_cast<std::ptrdiff_t>(got), r.ReadBuffer.end(), 0);
    auto expected = static_cast<size_t>(std::min<int64_t>(kReadBlockSize, int64_t{r.BytesLeft} + 1));
    if (got >= expected) return true;
    if (got == 0) return false;
    r.BytesLeft = static_cast<int32_t>(got - 1);
    return true;
}

// A line feed on its own ends a line as a carriage return does, and, like
// the line feed of a CR LF pair, it stays in the file to be taken (and
// dropped) by the next read. So a file with Linux line ends reads exactly
// like its DOS twin: the same lines, an empty one after the last, and an
// "l" line at the very end that still loops, since a byte follows it.
void LeaveLoneLineFeed(ScreenReader& r) {
    --r.BufferPos;
    if (!r.Replay) ++r.BytesLeft;
    r.lastByte = kCarriageReturn;
    r.lineFeedPending = true;
}

// Consumes the bytes of the current block before the next carriage return
// or line feed in one step, as the loop of ReadScreenLine would one at a
// time: the line keeps what it has room for. Lines are long in arbitrary
// files, and the loop's work per byte added up. A replay, whose end the
// loop watches for, goes byte by byte. True when it consumed any byte.
bool TakePlainRun(ScreenReader& r, std::string& line) {
    if (r.Replay || r.BytesLeft <= 0 || r.BufferPos >= kReadBlockSize) return false;
    const auto span = static_cast<size_t>(std::min({kReadBlockSize - r.BufferPos, r.BytesLeft, kPlainRunLimit}));
    const uint8_t* run = r.ReadBuffer.data() + r.BufferPos;
    const void* lineFeed = std::memchr(run, kLineFeed, span);
    size_t n = lineFeed ? static_cast<size_t>(static_cast<const uint8_t*>(lineFeed) - run) : span;
    const void* carriageReturn = std::memchr(run, kCarriageReturn, n);
    if (carriageReturn) n = static_cast<size_t>(static_cast<const uint8_t*>(carriageReturn) - run);
    if (n == 0) return false;
    const size_t room = kScreenLineLimit - std::min(line.size(), kScreenLineLimit);
    line.append(reinterpret_cast<const char*>(run), std::min(room, n));
    r.BufferPos += static_cast<int>(n);
    r.BytesLeft -= static_cast<int32_t>(n);
    r.lastByte = run[n - 1];
    r.lineFeedPending = false;
    return true;
}

}  // namespace

void OpenScreenFile() {
    ScreenReader& r = Reader();
    EngineState& e = Engine();
    e.AnswerAsked = false;
    if (r.BufferHeld || r.file >= 0) CloseScreenFile();
    // An include met during a replay would otherwise replay a buffer the
    // new file never filled.
    r.Replay = false;

    int64_t size = 0;
    r.file = OpenRegularFile(DosPath(e.ScreenFileName), size);
    HoldBuffer(r);
    r.lastByte = 0;
    r.lineFeedPending = false;
    if (r.file < 0) {
        r.BytesLeft = 0;
        r.fileSize = 0;
        r.Scrambled = false;
        return;
    }
    // BytesLeft is a signed 32-bit count: a larger file reads as its first
    // 2 GiB, and the reader's idea of its size must agree.
    r.fileSize = std::min<int64_t>(size, INT32_MAX);
    r.BytesLeft = static_cast<int32_t>(r.fileSize);
    r.BufferPos = kReadBlockSize;

    uint8_t first = 0;
    bool gotFirst = pread(r.file, &first, 1, 0) == 1;
    r.Scrambled = size > 2 && gotFirst && first == kScrambledScreenMarker;
    lseek(r.file, 0, SEEK_SET);

    e.ScreenLine = kEmptyLine;
    GfxSetColor(15);
}

void CloseScreenFile() {
    ScreenReader& r = Reader();
    if (r.file >= 0) close(r.file);
    r.file = -1;
    FreeBuffer(r);
}

void ReadScreenLine() {
    ScreenReader& r = Reader();
    std::string& line = Engine().ScreenLine;
    line.clear();
    if (r.BytesLeft <= 0) return;
    if (!r.BufferHeld) {
        r.Replay = false;  // nothing left to replay from
        RestoreReadBuffer();
    }

    for (;;) {
        // A line may be gigabytes long; skipping it is long work.
        MachineKeepAlive();
        if (r.Replay && r.BufferPos == r.replayEnd) r.Replay = false;
        if (TakePlainRun(r, line) && r.BytesLeft <= 0) break;
        ++r.BufferPos;
        if (!r.Replay) --r.BytesLeft;
        if (r.BufferPos > kReadBlockSize) {
            if (!r.Replay && !RefillBuffer(r)) {
                r.BytesLeft = 0;
                break;
            }
            r.BufferPos = 1;
        }
        uint8_t c = r.ReadBuffer[r.BufferPos - 1];
        uint8_t previous = r.lastByte;
        r.lineFeedPending = false;
        r.lastByte = c;
        if (c == kCarriageReturn) break;
        if (c == kLineFeed) {
            if (previous != kCarriageReturn) {
                LeaveLoneLineFeed(r);
                break;
            }
        } else if (line.size() < kScreenLineLimit) {
            line += static_cast<char>(c);
        }
        if (r.BytesLeft <= 0) break;
    }

    if (r.Scrambled) {
        for (char& c : line) c = static_cast<char>(UnscrambleByte(static_cast<uint8_t>(c)));
    }
}

void ResyncReader() {
    ScreenReader& r = Reader();
    // A replay reads the buffer again without touching the file, so there is
    // nothing to resynchronise with: moving the file would make the bytes
    // after the loop come twice, and moving BufferPos to the block's end
    // would wrap the replay to the buffer's start without ever reaching the
    // "l" line that ends it (a "b" in the loop's text would loop forever
    // without looking for a key).
    if (r.Replay) return;
    r.BufferPos = kReadBlockSize;
    if (r.file < 0) return;
    int64_t position = std::clamp<int64_t>(r.fileSize - r.BytesLeft, 0, r.fileSize);
    lseek(r.file, position, SEEK_SET);
    // The next byte is a lone line feed left by the line before it: it is
    // to be dropped, as after a carriage return.
    uint8_t around[2] = {0, 0};
    bool pending = position > 0 && pread(r.file, around, 2, position - 1) == 2 && around[1] == kLineFeed &&
                   around[0] != kCarriageReturn;
    r.lastByte = pending ? kCarriageReturn : around[0];
    r.lineFeedPending = pending;
}

void ReleaseReadBuffer() {
    ScreenReader& r = Reader();
    if (r.Replay) return;
    FreeBuffer(r);
}

void RestoreReadBuffer() {
    ScreenReader& r = Reader();
    if (r.Replay && r.BufferHeld) return;
    if (!r.BufferHeld) HoldBuffer(r);
    ResyncReader();
}

void ReplayFromBufferStart() {
    ScreenReader& r = Reader();
    if (!r.BufferHeld) return;
    // The "l" line ends with its line feed when that was left for the next read.
    r.replayEnd = r.BufferPos + (r.lineFeedPending ? 1 : 0);
    r.lineFeedPending = false;
    r.BufferPos = 1;
    r.lastByte = r.ReadBuffer[0];
}
