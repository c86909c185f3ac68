// Turning the words of a screen's "i" line into speech.
#pragma once

#include <string>
#include <vector>

#include "companions/sound/sound.h"
#include "companions/vocaliz/speech_library.h"

// The text spoken for the words: joined by single blanks, from code page
// 437 (the presentation's own bytes) to UTF-8, as the library reads it.
std::string SpokenText(const std::vector<std::string>& words);

// Synthesizes `text` with the library into one run of mono samples at the
// library's rate; nothing is played. False with `error` set when the
// library cannot start (its voice data missing) or gives no sound.
bool Synthesize(const SpeechLibrary& library, const std::string& text, Sound& sound, std::string& error);

// What vocaliz does with its words: speaks them with the library found in
// `libraryFile`, or, headless, only synthesizes them. Without the library
// it ends at once with a line on standard error. Returns the exit status:
// 0 spoken (or nothing to say), 1 no speech library or no speech, 2 no
// audio device.
int SpeakWords(const std::vector<std::string>& words, const char* libraryFile, bool headless);

// The same with the library already loaded.
int SpeakWordsWith(const std::vector<std::string>& words, const SpeechLibrary& library, bool headless);
