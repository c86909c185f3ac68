// Arbitrary bytes decoded as a Creative Voice file: never a read past the
// data, and what decodes holds whole frames at rates in range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "companions/sound/voc_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sound sound;
    std::string error;
    if (!DecodeVoc(data, size, sound, error)) {
        if (!sound.runs.empty()) std::abort();
        return 0;
    }
    uint64_t frames = 0;
    for (const SoundRun& run : sound.runs) {
        if (run.rate < 1 || run.rate > kMaxVocRate) std::abort();
        if (run.channels != 1 && run.channels != 2) std::abort();
        if (run.samples.size() % run.channels != 0) std::abort();
        frames += run.Frames();
    }
    if (frames == 0 || frames > kMaxVocFrames) std::abort();
    return 0;
}
