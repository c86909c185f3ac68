#include "companions/audio/sound_output.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "hosts/sdl/quiet_sound_library.h"

namespace {

constexpr int kWantedRate = 44100;
// Frames converted in one go.
constexpr size_t kChunkFrames = 4096;
// The device is kept this far ahead, in milliseconds of sound.
constexpr Uint32 kAheadMs = 500;
// How long past the sound's own length the wait for the device to play it
// may go (a device that stopped taking sound must not hold the program).
constexpr Uint64 kSlackMs = 2000;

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
        // The run's own length at the device's rate, exactly: the resampler
        // holds the last few samples back until more follow, so the run is
        // followed by silence and cut at its length.
        const uint64_t frameBytes = uint64_t{have_.channels} * (SDL_AUDIO_BITSIZE(have_.format) / 8);
        left_ = (run.Frames() * static_cast<uint64_t>(have_.freq) + run.rate - 1) / run.rate * frameBytes;
        const std::vector<int16_t> silence(kChunkFrames * run.channels, 0);
        uint64_t silentLeft = run.silentFrames + std::max<uint64_t>(kChunkFrames, run.rate / 10);
        size_t at = 0;
        while (left_ > 0 && (at < run.samples.size() || silentLeft > 0)) {
            const int16_t* chunk = nullptr;
            size_t samples = 0;
            if (at < run.samples.size()) {
                chunk = run.samples.data() + at;
                samples = std::min(run.samples.size() - at, kChunkFrames * run.channels);
                at += samples;
            } else {
                const size_t frames = static_cast<size_t>(std::min<uint64_t>(silentLeft, kChunkFrames));
                chunk = silence.data();
                samples = frames * run.channels;
                silentLeft -= frames;
            }
            if (SDL_AudioStreamPut(stream.get(), chunk, static_cast<int>(samples * sizeof(int16_t))) != 0) return false;
            if (!Drain(stream.get()) || !WaitWhileAhead()) return false;
        }
        return true;
    }

    // Waits until the device has played everything queued: the queue is
    // empty, the sound's own length has passed since it started, and the
    // device's buffers (two of them in flight) have had their time. Gives
    // up on a device that stopped taking sound.
    void Finish(uint64_t durationMs) {
        const Uint64 heard = startedMs_ + durationMs;
        const Uint64 giveUp = heard + kSlackMs;
        while ((SDL_GetQueuedAudioSize(device_) > 0 || SDL_GetTicks64() < heard) && SDL_GetTicks64() < giveUp) {
            SDL_Delay(10);
        }
        SDL_Delay(2 * 1000u * have_.samples / static_cast<unsigned>(have_.freq) + 20);
    }

private:
    // Queues what the stream has converted, up to what is left of the run.
    bool Drain(SDL_AudioStream* stream) {
        const uint64_t available = static_cast<uint64_t>(std::max(0, SDL_AudioStreamAvailable(stream)));
        std::vector<Uint8> out(static_cast<size_t>(std::min(available, left_)));
        if (out.empty()) return true;
        if (startedMs_ == 0) startedMs_ = SDL_GetTicks64();
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        if (got < 0) return false;
        left_ -= static_cast<uint64_t>(got);
        return SDL_QueueAudio(device_, out.data(), static_cast<Uint32>(got)) == 0;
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
    Uint64 startedMs_ = 0;  // when the first sound was queued
    uint64_t left_ = 0;     // bytes of the current run still to queue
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
    output.Finish(sound.DurationMs());
    return true;
}
