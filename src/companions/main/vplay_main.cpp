// vplay: plays a sound file (a Creative Voice file or a WAV file) through
// the default audio device; a screen's "v NAME" line starts it as
// "VPLAY.EXE /q NAME". Started by a headless run of the player it only
// reads the file: no sound device is opened.
//
// Exit status: 0 when the sound was played (or, headless, read), 1 when
// the file is missing or no sound file it can play (nothing is played),
// 2 when no audio device could be opened.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companions/audio/sound_output.h"
#include "companions/vplay/sound_file.h"
#include "companions/vplay/vplay_command.h"
#include "machine/program_start.h"

namespace {

constexpr int kBadFile = 1;
constexpr int kNoSound = 2;

void PrintUsage() {
    std::printf(
        "Usage: vplay [/q] [SWITCHES] FILE\n\n"
        "Plays a Creative Voice file (.VOC) or a WAV file. A name without an\n"
        "extension that is not found gets \".VOC\"; names are found without\n"
        "regard to letter case. /q plays without a word on standard output;\n"
        "other switches are accepted for the old player's sake and change\n"
        "nothing.\n");
}

bool RunsHeadless() {
    const char* value = std::getenv(kHeadlessVariable);
    return value && std::strcmp(value, "1") == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const VplayCommand command = ParseVplayCommand(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    if (command.help) {
        PrintUsage();
        return 0;
    }
    if (command.file.empty()) {
        std::fprintf(stderr, "vplay: no sound file named (try --help)\n");
        return kBadFile;
    }
    Sound sound;
    std::string error;
    if (!LoadSoundFile(FindSoundFile(command.file), sound, error)) {
        std::fprintf(stderr, "vplay: %s: %s\n", command.file.c_str(), error.c_str());
        return kBadFile;
    }
    if (RunsHeadless()) return 0;
    if (!command.quiet) {
        std::printf("vplay: playing %s (%.1f s)\n", command.file.c_str(), sound.DurationMs() / 1000.0);
        std::fflush(stdout);
    }
    // Ending by a signal is the default's business: nothing is left to
    // tidy up but the device, which the system closes.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!PlaySound(sound, error)) {
        std::fprintf(stderr, "vplay: no sound: %s\n", error.c_str());
        return kNoSound;
    }
    return 0;
}
