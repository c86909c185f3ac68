#include "companions/vocaliz/speech.h"

#include <cstdio>

#include "companions/audio/sound_output.h"
#include "machine/cp437.h"

namespace {

// The library's constants, as its interface numbers them.
constexpr int kOutputSynchronous = 2;     // synthesis into the callback, returning when done
constexpr int kDontExit = 0x8000;         // report missing voice data instead of ending the program
constexpr int kPositionCharacter = 1;
constexpr unsigned kCharsUtf8 = 1;
// More speech than a line of 80 characters could give: the callback stops
// the synthesis there.
constexpr size_t kMaxSamples = size_t{1} << 24;

constexpr int kNoSpeech = 1;
constexpr int kNoSound = 2;

// Synthesis is synchronous: the callback runs inside the library's synth
// call on this thread, into the run being filled.
SoundRun* gFilling = nullptr;

int Collect(short* samples, int count, SpeechEvent*) {
    if (!gFilling || !samples || count <= 0) return 0;
    gFilling->samples.insert(gFilling->samples.end(), samples, samples + count);
    return gFilling->samples.size() > kMaxSamples ? 1 : 0;
}

}  // namespace

std::string SpokenText(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return Cp437ToUtf8(joined);
}

bool Synthesize(const SpeechLibrary& library, const std::string& text, Sound& sound, std::string& error) {
    sound = Sound{};
    const int rate = library.initialize(kOutputSynchronous, 0, nullptr, kDontExit);
    if (rate <= 0) {
        error = "the speech library cannot start (is its voice data, espeak-ng-data, installed?)";
        return false;
    }
    SoundRun run{.rate = static_cast<uint32_t>(rate), .channels = 1};
    gFilling = &run;
    library.setSynthCallback(&Collect);
    const int result = library.synth(text.c_str(), text.size() + 1, 0, kPositionCharacter, 0, kCharsUtf8, nullptr,
                                     nullptr);
    library.synchronize();
    gFilling = nullptr;
    library.terminate();
    if (result != 0 || run.samples.empty()) {
        error = "the speech library gave no sound for the text";
        return false;
    }
    sound.runs.push_back(std::move(run));
    return true;
}

int SpeakWords(const std::vector<std::string>& words, const char* libraryFile, bool headless) {
    if (words.empty()) return 0;
    SpeechLibrary library;
    std::string error;
    if (!LoadSpeechLibrary(libraryFile, library, error)) {
        std::fprintf(stderr, "vocaliz: no speech: %s (the package libespeak-ng1 gives it)\n", error.c_str());
        return kNoSpeech;
    }
    return SpeakWordsWith(words, library, headless);
}

int SpeakWordsWith(const std::vector<std::string>& words, const SpeechLibrary& library, bool headless) {
    const std::string text = SpokenText(words);
    if (text.empty()) return 0;
    std::string error;
    Sound sound;
    if (!Synthesize(library, text, sound, error)) {
        std::fprintf(stderr, "vocaliz: no speech: %s\n", error.c_str());
        return kNoSpeech;
    }
    if (headless) return 0;
    if (!PlaySound(sound, error)) {
        std::fprintf(stderr, "vocaliz: no sound: %s\n", error.c_str());
        return kNoSound;
    }
    return 0;
}
