#include "companions/vplay/sound_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "companions/audio/wav_loader.h"
#include "companions/sound/voc_reader.h"
#include "machine/dos_files.h"
#include "machine/regular_file.h"

namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool HasExtension(const std::string& name) {
    const size_t slash = name.find_last_of("/\\");
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

std::string FindSoundFile(const std::string& name) {
    std::string path = FindDosFile(name);
    if (Exists(path) || HasExtension(name)) return path;
    std::string withExtension = FindDosFile(name + ".VOC");
    return Exists(withExtension) ? withExtension : path;
}

bool LoadSoundFile(const std::string& path, Sound& sound, std::string& error) {
    sound = Sound{};
    if (!Exists(path)) {
        error = std::strerror(errno);
        return false;
    }
    std::string bytes;
    if (!ReadRegularFile(path, kMaxSoundFileBytes, bytes, error)) return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (IsVocFile(data, bytes.size())) return DecodeVoc(data, bytes.size(), sound, error);
    if (IsWavFile(data, bytes.size())) return DecodeWav(data, bytes.size(), sound, error);
    error = "not a sound file (a voice file or a WAV file)";
    return false;
}
