#include "companions/audio/sound_output.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kWantedRate = 44100;
// Frames converted in one go.
constexpr size_t kChunkFrames = 4096;
// The device is kept this far ahead, in milliseconds of sound.
constexpr Uint32 kAheadMs = 500;
// How long past the sound's own length the wait for the device to play it
// may go (a device that stopped taking sound must not hold the program).
constexpr Uint64 kSlackMs = 2000;

// The sound library SDL opens prints its own complaints on a machine
// without a sound card before SDL gets to fail quietly; they are dropped,
// as the player does for its speaker.
using SoundLibraryErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void DropMessage(const char*, int, const char*, int, const char*, ...) {}
void SilenceSoundLibrary() {
    static const bool silenced = [] {
        void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (!library) return false;
        auto setHandler =
            reinterpret_cast<int (*)(SoundLibraryErrorHandler)>(dlsym(library, "snd_lib_error_set_handler"));
        return setHandler && setHandler(&DropMessage) == 0;
    }();
    (void)silenced;
}

struct StreamDeleter {
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};
using Stream = std::unique_ptr<SDL_AudioStream, StreamDeleter>;

class Output {
public:
    bool Open(std::string& error) {
        SilenceSoundLibrary();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_AudioSpec want{};
        want.freq = kWantedRate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
        if (device_ == 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }
    ~Output() {
        if (device_ != 0) SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Converts and queues one run, waiting while the device is far enough
    // ahead; false when the device stopped taking sound.
    bool Queue(const SoundRun& run) {
        Stream stream(SDL_NewAudioStream(AUDIO_S16SYS, run.channels, static_cast<int>(run.rate), have_.format,
                                         have_.channels, have_.freq));
        if (!stream) return false;
        const std::vector<int16_t> silence(kChunkFrames * run.channels, 0);
        uint64_t silentLeft = run.silentFrames;
        size_t at = 0;
        while (silentLeft > 0 || at < run.samples.size()) {
            const int16_t* chunk = nullptr;
            size_t samples = 0;
            if (silentLeft > 0) {
                const size_t frames = static_cast<size_t>(std::min<uint64_t>(silentLeft, kChunkFrames));
                chunk = silence.data();
                samples = frames * run.channels;
                silentLeft -= frames;
            } else {
                chunk = run.samples.data() + at;
                samples = std::min(run.samples.size() - at, kChunkFrames * run.channels);
                at += samples;
            }
            if (SDL_AudioStreamPut(stream.get(), chunk, static_cast<int>(samples * sizeof(int16_t))) != 0) return false;
            if (!Drain(stream.get()) || !WaitWhileAhead()) return false;
        }
        return SDL_AudioStreamFlush(stream.get()) == 0 && Drain(stream.get());
    }

    // Waits until the device has played everything queued, and its own
    // buffer besides; gives up at `deadline`.
    void Finish(Uint64 deadline) {
        while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < deadline) SDL_Delay(10);
        SDL_Delay(static_cast<Uint32>(1000u * have_.samples / static_cast<unsigned>(have_.freq)) + 20);
    }

private:
    bool Drain(SDL_AudioStream* stream) {
        std::vector<Uint8> out(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        if (out.empty()) return true;
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        return got >= 0 && SDL_QueueAudio(device_, out.data(), static_cast<Uint32>(got)) == 0;
    }
    // Waits while more than kAheadMs of sound are queued; false when the
    // device has taken nothing for a while.
    bool WaitWhileAhead() {
        const Uint32 bytesPerMs = static_cast<Uint32>(have_.freq) * have_.channels *
                                  (SDL_AUDIO_BITSIZE(have_.format) / 8) / 1000;
        Uint32 queued = SDL_GetQueuedAudioSize(device_);
        Uint64 lastProgress = SDL_GetTicks64();
        while (queued > bytesPerMs * kAheadMs) {
            SDL_Delay(10);
            const Uint32 now = SDL_GetQueuedAudioSize(device_);
            if (now < queued) lastProgress = SDL_GetTicks64();
            if (SDL_GetTicks64() - lastProgress > kSlackMs) return false;
            queued = now;
        }
        return true;
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec have_{};
};

}  // namespace

bool PlaySound(const Sound& sound, std::string& error) {
    Output output;
    if (!output.Open(error)) return false;
    for (const SoundRun& run : sound.runs) {
        if (!output.Queue(run)) {
            error = "the audio device stopped taking sound";
            return false;
        }
    }
    output.Finish(SDL_GetTicks64() + kAheadMs + kSlackMs);
    return true;
}
