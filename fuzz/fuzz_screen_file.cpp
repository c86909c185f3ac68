// Runs arbitrary bytes as a screen file (and as the file it may include):
// nothing may crash, overrun or hang.
#include <unistd.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_host.h"
#include "services/video_mode.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    MakeArgumentPathsAbsolute(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzHost host;
    // The screen and the file it may include are found in the current folder.
    static const int changed = chdir(FuzzFolder().c_str());
    (void)changed;
    for (const char* name : {"s.scr", "i.scr"}) {
        if (!FuzzWriteFile(FuzzFile(name), data, size)) return 0;
    }
    MachineAttachHost(&host);
    // Arbitrary bytes name arbitrary programs: none may run.
    MachineOptions options;
    options.startPrograms = false;
    EngineReset(options);
    // The first byte picks the mode, so 2-, 4-, 16- and 256-colour modes all
    // get their share.
    static const int kModes[] = {16, 6, 4, 18, 19, 11, 27, 13};
    SetVideoMode(static_cast<int16_t>(kModes[size ? data[0] % 8 : 0]));
    Engine().ScreenFileName = "s.scr";
    host.Start();
    try {
        ShowScreen("");
    } catch (const ProgramEnd&) {
        // A screen that never ends (a kiosk loop) was abandoned: fine, as
        // long as it neither crashed nor overran memory on the way.
    }
    // What the screen left (its file, buffers, fonts) goes now rather than
    // at the next input's reset: an input that ends holding more memory
    // than it started with is run a second time for the leak check.
    EngineReset(options);
    return 0;
}
