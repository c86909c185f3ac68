#include "companions/vplay/sound_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "companions/audio/wav_loader.h"
#include "companions/sound/voc_reader.h"
#include "machine/dos_files.h"
#include "machine/regular_file.h"

namespace {

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

// The whole file, in a buffer of its own size (a buffer of the limit would
// cost more than the reading for the small files that are the rule).
bool ReadSoundFile(const std::string& path, std::string& bytes, std::string& error) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    int64_t size = 0;
    const int fd = OpenRegularFile(path, size);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (size < 0 || static_cast<uint64_t>(size) > kMaxSoundFileBytes) {
        close(fd);
        error = "larger than " + std::to_string(kMaxSoundFileBytes) + " bytes";
        return false;
    }
    // One byte more than the size: a file that grew meanwhile is read as
    // far as it was, never past the buffer.
    bytes.resize(static_cast<size_t>(size) + 1);
    bytes.resize(std::min(ReadUpTo(fd, bytes.data(), bytes.size()), static_cast<size_t>(size)));
    close(fd);
    return true;
}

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
    std::string bytes;
    if (!ReadSoundFile(path, bytes, error)) return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (IsVocFile(data, bytes.size())) return DecodeVoc(data, bytes.size(), sound, error);
    if (IsWavFile(data, bytes.size())) return DecodeWav(data, bytes.size(), sound, error);
    error = "not a sound file (a voice file or a WAV file)";
    return false;
}
