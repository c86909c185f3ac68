// The speech library, espeak-ng, loaded when the program runs: a machine
// without it still builds and runs every other program, and vocaliz says
// what is missing. The calls it makes go through a table, so that tests
// put a recorder in the library's place.
#pragma once

#include <cstddef>
#include <string>

// The library's event record; only pointers to it pass through here.
struct SpeechEvent;
using SpeechCallback = int (*)(short* samples, int count, SpeechEvent* events);

// The few calls of the library's C interface that vocaliz makes, with the
// library's own argument order.
struct SpeechLibrary {
    // The sample rate of what it will synthesize, or a negative value.
    int (*initialize)(int output, int bufferMs, const char* dataPath, int options) = nullptr;
    void (*setSynthCallback)(SpeechCallback callback) = nullptr;
    // 0 when the text was synthesized.
    int (*synth)(const void* text, size_t size, unsigned position, int positionType, unsigned endPosition,
                 unsigned flags, unsigned* identifier, void* userData) = nullptr;
    int (*synchronize)() = nullptr;
    int (*terminate)() = nullptr;
};

// The library's file as Debian installs it (package libespeak-ng1).
inline constexpr const char* kSpeechLibraryFile = "libespeak-ng.so.1";

// Loads the library from `file` (found as the system finds libraries).
// False with `error` set when it is not there or lacks a call.
bool LoadSpeechLibrary(const char* file, SpeechLibrary& library, std::string& error);
