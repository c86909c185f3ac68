// WAV files through SDL's own loader (PCM, ADPCM, A-law, mu-law, float),
// turned into a run of 16-bit samples in mono or stereo at the file's rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "companions/sound/sound.h"

// True when the bytes start like a WAV file ("RIFF", a length, "WAVE").
bool IsWavFile(const uint8_t* data, size_t size);

// Decodes a WAV file held in memory. False with `error` set when SDL's
// loader refuses it or it holds no sound; `sound` then holds nothing.
bool DecodeWav(const uint8_t* data, size_t size, Sound& sound, std::string& error);
