// Finding and reading the sound file that vplay plays.
#pragma once

#include <cstddef>
#include <string>

#include "companions/sound/sound.h"

// Sound files larger than this are refused.
inline constexpr size_t kMaxSoundFileBytes = size_t{64} << 20;

// The path for a DOS-style sound file name: found without regard to case,
// and, for a name without an extension that is not there, with ".VOC"
// added ("BELL" plays "bell.voc").
std::string FindSoundFile(const std::string& name);

// Reads a regular file of at most kMaxSoundFileBytes and decodes it as a
// voice file or a WAV file, told apart by their first bytes. False with
// `error` set ("not found", "not a sound file", what the decoder said).
bool LoadSoundFile(const std::string& path, Sound& sound, std::string& error);
