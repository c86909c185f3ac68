// Loads arbitrary bytes as a .KGL font and draws every character in it,
// and some at every alignment across the edges of the screen: nothing may
// crash or read or write out of bounds.
#include <algorithm>
#include <string>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_host.h"
#include "gfx/draw.h"
#include "gfx/font_kgl.h"
#include "gfx/mode.h"
#include "gfx/state.h"
#include "gfx/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost host;
    static const std::string path = FuzzFile("f.KGL");
    if (!FuzzWriteFile(path, data, size)) return 0;
    MachineAttachHost(&host);
    GfxReset(MachineOptions{});
    GfxSetMode(size && data[0] % 2 ? 19 : 16);
    host.Start();
    // Every character once, near the middle; then a few of them, chosen by
    // the file's last bytes, at every alignment across the edges, where
    // clipping matters. Drawing all 256 at every point costs ten times as
    // long and finds nothing more.
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    all += "\x7f";  // a colour switch without its colour byte
    std::string few(data + size - std::min<size_t>(size, 6), data + size);
    few += "\x7f";
    try {
        if (GfxLoadFont(path) == 0) return 0;
        GfxSetColor(15);
        GfxMove(160, 100);
        GfxFontPrint(all);
        const int points[][2] = {{0, 0}, {GfxGetMaxX(), GfxGetMaxY()}, {-300, 500}};
        for (const auto& p : points) {
            for (int j = -1; j <= 1; ++j) {
                GfxFontJustify(j, -j);
                GfxMove(p[0], p[1]);
                GfxFontPrint(few);
            }
        }
        (void)GfxFontTextWidth(all);
        (void)GfxFontTextHeight(all);
    } catch (const ProgramEnd&) {
        // Drawing that ran past the host's budget was abandoned.
    }
    GfxFreeFont(-1);
    return 0;
}
