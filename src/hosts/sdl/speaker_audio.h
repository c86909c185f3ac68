// The PC speaker through SDL audio: a square wave of the current frequency.
// The device is opened at the first tone, so a silent program never starts
// an audio thread; when no device can be opened the speaker stays silent.
#pragma once

#include <SDL_audio.h>

#include <atomic>
#include <cstdint>

class SpeakerAudio {
public:
    SpeakerAudio() = default;
    SpeakerAudio(const SpeakerAudio&) = delete;
    SpeakerAudio& operator=(const SpeakerAudio&) = delete;
    ~SpeakerAudio();

    // `hz` 0 silences the speaker.
    void SetTone(uint32_t hz);
    // Closes the device (before SDL itself is shut down).
    void Close();

private:
    bool Open();
    static void Fill(void* self, Uint8* stream, int bytes);

    std::atomic<uint32_t> hz_{0};
    SDL_AudioDeviceID device_ = 0;
    bool tried_ = false;
    int rate_ = 0;
    double phase_ = 0;  // 0..1 through one period; touched only by the audio thread
};
