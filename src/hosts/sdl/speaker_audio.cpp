#include "hosts/sdl/speaker_audio.h"

#include <SDL.h>

#include <cstring>

#include "hosts/sdl/quiet_sound_library.h"

namespace {

constexpr int kWantedRate = 44100;
// A quarter of full scale: the real speaker was loud, but not that loud.
constexpr Sint16 kAmplitude = 8000;

}  // namespace

SpeakerAudio::~SpeakerAudio() { Close(); }

void SpeakerAudio::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void SpeakerAudio::SetTone(uint32_t hz) {
    hz_.store(hz, std::memory_order_relaxed);
    if (hz != 0 && !tried_) Open();
}

bool SpeakerAudio::Open() {
    tried_ = true;
    SilenceSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kWantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &SpeakerAudio::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) return false;
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Runs on SDL's audio thread: reads only the atomic frequency and its own
// phase.
void SpeakerAudio::Fill(void* self, Uint8* stream, int bytes) {
    auto* speaker = static_cast<SpeakerAudio*>(self);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int count = bytes / static_cast<int>(sizeof(Sint16));
    const uint32_t hz = speaker->hz_.load(std::memory_order_relaxed);
    // Above half the sample rate a square wave cannot be played, only aliased.
    if (hz == 0 || speaker->rate_ <= 0 || hz >= static_cast<uint32_t>(speaker->rate_ / 2)) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        speaker->phase_ = 0;
        return;
    }
    const double step = static_cast<double>(hz) / speaker->rate_;
    double phase = speaker->phase_;
    for (int i = 0; i < count; ++i) {
        samples[i] = phase < 0.5 ? kAmplitude : static_cast<Sint16>(-kAmplitude);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
    }
    speaker->phase_ = phase;
}
