// Reads arbitrary bytes as a Live Text file and moves through it: the
// first bytes choose the window's size and a series of moves (lines, pages,
// Home, End, autoscroll), each followed by a redraw in the built-in font
// (the first page in ink); then the whole viewer runs on the file while the
// host's button flickers.
// Nothing may crash, read outside the buffer or leave the top line outside
// it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_host.h"
#include "gfx/draw.h"
#include "gfx/text.h"
#include "livetext/live_text_view.h"
#include "machine/regular_file.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

// The ROM font; without `ink` the rows are measured and placed but their
// pixels are not drawn.
LiveTextScreen BuiltInFont(bool ink = true) {
    LiveTextScreen screen;
    if (ink) {
        screen.drawText = [](std::string_view text) { GfxPrint(text); };
    } else {
        screen.drawText = [](std::string_view) {};
    }
    screen.textWidth = [](std::string_view text) { return static_cast<int>(text.size()) * 8; };
    screen.lineHeight = [] { return 14; };
    return screen;
}

void Move(LiveTextView& v, uint8_t op) {
    switch (op % 8) {
    case 0:
    case 1:
        LineDown(v);
        if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
        break;
    case 2:
        if (v.TopIndex > 1) LineUp(v);
        if (v.TopIndex < kShiftBackAt) ShiftWindowBack(v);
        break;
    case 3:
    case 4:
        PageDown(v);
        break;
    case 5:
        PageUp(v);
        break;
    case 6:
        op & 8 ? LoadTextEnd(v) : LoadTextStart(v);
        break;
    default:
        v.Speed = static_cast<uint8_t>(op >> 4);
        AutoScroll(v);
        break;
    }
}

// The file a view reads, closed however the moves end: an autoscroll move
// may use up the host's budget.
struct TextFile {
    LiveTextView& v;
    ~TextFile() {
        if (v.TextFile >= 0) close(v.TextFile);
    }
};

// The window the first bytes choose, then a move and a redraw for each byte
// after them.
void RunMoves(const std::string& path, const uint8_t* data, size_t size) {
    LiveTextView v;
    v.TextFile = OpenRegularFile(path, v.FileSize);
    if (v.TextFile < 0) return;
    TextFile file{v};
    v.Scrambled = size >= 2 && data[0] == kScrambledMark1 && data[1] == kScrambledMark2;
    v.Screen = BuiltInFont();
    const int rows = size > 2 ? data[2] % 30 : 5;
    const int columns = size > 3 ? data[3] % 81 : 40;
    v.X1 = 10;
    v.Y1 = 20;
    v.X2 = static_cast<int16_t>(v.X1 + columns * 8);
    v.Y2 = static_cast<int16_t>(v.Y1 + rows * 14);
    v.LineHeight = 14;
    v.LinesPerPage = static_cast<int16_t>(rows);
    LoadTextStart(v);
    DrawPage(v, "");
    // The pages after the moves take, fit and highlight their rows as the
    // first did, but leave out the pixels: those are GfxPrint's work, which
    // the first page and the viewer below give arbitrary rows already, and
    // drawing them at every move took a quarter of the time.
    v.Screen = BuiltInFont(false);
    for (size_t k = 4; k < size && k < 40; ++k) {
        Move(v, data[k]);
        DrawPage(v, k % 5 == 0 ? "THE" : "");
        if (v.TopIndex < 0 || v.TopIndex >= kTextBufferSize) {
            fprintf(stderr, "op %d top %d last %d more %d rows %d start %lld\n", data[k] % 8, v.TopIndex,
                    v.LastIndex, v.MoreAfter, v.LinesPerPage, static_cast<long long>(v.BufferStart));
            std::abort();
        }
    }
    CloseLiveText(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The viewer redraws at every poll of the flickering button: a few
    // hundred redraws show what thousands would.
    static FuzzHost host(FuzzBudget{.polls = 100});
    static const std::string path = FuzzFile("TEXT.TXT");
    if (!FuzzWriteFile(path, data, size)) return 0;
    MachineAttachHost(&host);
    ServicesReset(MachineOptions{});
    host.Start();
    try {
        SetVideoMode(16);
        RunMoves(path, data, size);
        // Three rows: the viewer redraws at every poll of the flickering
        // button, until the host's budget ends it.
        ShowLiveText(10, 20, 600, 62, path, "", size > 4 ? data[4] : 0, BuiltInFont());
    } catch (const ProgramEnd&) {
        // The viewer waits for input; the host's budget ends it.
    }
    // What the viewer left (saved screen areas, pages) goes now rather than
    // at the next input's reset: an input that ends holding more memory
    // than it started with is run a second time for the leak check.
    ServicesReset(MachineOptions{});
    return 0;
}
