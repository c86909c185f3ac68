// The presentation checker on arbitrary bytes, as the screen list and as a
// screen file it names: nothing may crash, overrun or hang.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "authoring/presentation_walk.h"
#include "authoring/quiet_player.h"
#include "fuzz/fuzz_folder.h"

namespace {

bool WriteFile(const char* name, const std::string& head, const uint8_t* data, size_t size) {
    return FuzzWriteFile(FuzzFile(name), head + std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    MakeArgumentPathsAbsolute(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QuietHost host;
    static const int changed = chdir(FuzzFolder().c_str());
    (void)changed;
    // Program names are looked up, never started; without a PATH the look
    // stays in the fuzz folder, and each input takes milliseconds.
    static const int noPath = setenv("PATH", "", 1);
    (void)noPath;
    // The list names the screen first, so the bytes are read both ways.
    if (!WriteFile("kalder.cfg", "s.scr\r\n", data, size) || !WriteFile("s.scr", "", data, size)) return 0;
    StartQuietPlayer(host);
    host.StartScreen(false);
    PresentationFacts facts;
    std::string why;
    WalkPresentation("", "goto", facts, why);
    return 0;
}
