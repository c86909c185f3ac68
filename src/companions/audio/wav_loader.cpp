/*
 * Turns a WAV file in memory into a single run of 16-bit samples. SDL's loader unpacks the file,
 * then an audio stream converts format and channels with the rate unchanged. The caller's sound is
 * cleared first and filled only at the end, so a failure leaves it empty.
 */
#include "companions/audio/wav_loader.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace {

struct WavBuffer {
    Uint8* bytes = nullptr;
    ~WavBuffer() { SDL_FreeWAV(bytes); }
};

struct StreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

}  // namespace

bool IsWavFile(const uint8_t* data, size_t size) {
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

bool DecodeWav(const uint8_t* data, size_t size, Sound& sound, std::string& error) {
    sound = Sound{};
    SDL_RWops* in = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    // The 1 makes SDL close the reader itself, on failure too.
    if (!in || !SDL_LoadWAV_RW(in, 1, &spec, &wav.bytes, &length)) {
        error = std::string("not a WAV file that can be played: ") + SDL_GetError();
        return false;
    }
    // More than two channels are mixed down to stereo on the way.
    const Uint8 channels = spec.channels >= 2 ? 2 : 1;
    std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_S16SYS, channels, spec.freq));
    // Flushing marks the end of input, so samples the stream holds back are counted below.
    if (!stream || SDL_AudioStreamPut(stream.get(), wav.bytes, static_cast<int>(length)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        error = std::string("the WAV file's sound cannot be converted: ") + SDL_GetError();
        return false;
    }
    SoundRun run{.rate = static_cast<uint32_t>(spec.freq), .channels = channels};
    run.samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream.get(), run.samples.data(),
                                       static_cast<int>(run.samples.size() * sizeof(int16_t)));
    // Cuts to what really arrived, in whole frames: 10 stereo bytes are 5 samples, kept as 4. An
    // error gives 0 and ends as "no sound".
    run.samples.resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) / channels * channels : 0);
    if (run.samples.empty()) {
        error = "no sound in the file";
        return false;
    }
    sound.runs.push_back(std::move(run));
    return true;
}
