// vocaliz: speaks its words through the speech library espeak-ng; a
// screen's "i TEXT" line starts it as "VOCALIZ.EXE TEXT". The words are
// the presentation's own text, in code page 437. Started by a headless run
// of the player it synthesizes the speech but opens no sound device.
// Without the library it ends at once with a line on standard error.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "companions/vocaliz/speech.h"
#include "machine/program_start.h"

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (words.size() == 1 && words[0] == "--help") {
        std::printf(
            "Usage: vocaliz WORDS...\n\n"
            "Speaks the words (text in code page 437) through the speech library\n"
            "espeak-ng (Debian package libespeak-ng1).\n");
        return 0;
    }
    const char* headless = std::getenv(kHeadlessVariable);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SpeakWords(words, kSpeechLibraryFile, headless && std::strcmp(headless, "1") == 0);
}
