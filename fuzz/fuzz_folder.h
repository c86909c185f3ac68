// A folder of the fuzz run's own under $TMPDIR (else /tmp), made on first
// use and removed, with the files the target wrote in it, when the fuzzer
// ends. Two fuzzers running at once never share a file.
#pragma once

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzdetail {

inline std::vector<std::string>& Files() {
    static std::vector<std::string> files;
    return files;
}

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

inline void RemoveFolder() {
    for (const std::string& name : Files()) unlink((Folder() + "/" + name).c_str());
    rmdir(Folder().c_str());
}

}  // namespace fuzzdetail

// The folder, made on first use.
inline const std::string& FuzzFolder() {
    std::string& folder = fuzzdetail::Folder();
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kalder-fuzz-XXXXXX";
        if (mkdtemp(pattern.data())) {
            folder = pattern;
            // The list of files must outlive the clean-up: statics made
            // after the handler is registered are destroyed before it runs.
            fuzzdetail::Files();
            std::atexit(fuzzdetail::RemoveFolder);
        } else {
            folder = tmp && *tmp ? tmp : "/tmp";
        }
    }
    return folder;
}

// The path of `name` in the folder; the file is removed with it.
inline std::string FuzzFile(const std::string& name) {
    const std::string& folder = FuzzFolder();
    std::vector<std::string>& files = fuzzdetail::Files();
    bool known = false;
    for (const std::string& f : files) known = known || f == name;
    if (!known) files.push_back(name);
    return folder + "/" + name;
}

// Writes `bytes` as the file at `path`; false when it cannot. The file is
// overwritten in place and then cut to length: emptying it first, as
// fopen's "wb" does, makes ext4 write the new bytes out when the file is
// closed, and every input then waited for the disk.
inline bool FuzzWriteFile(const std::string& path, std::string_view bytes) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool written = done == bytes.size() && ftruncate(fd, static_cast<off_t>(done)) == 0;
    return close(fd) == 0 && written;
}

inline bool FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
    return FuzzWriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

// A target that changes into the folder at its first input would have
// libFuzzer read and write a relative corpus folder inside it afterwards.
// Its LLVMFuzzerInitialize calls this, before libFuzzer reads its
// arguments, so every path given on the command line is made absolute and
// still names the same folder.
inline void MakeArgumentPathsAbsolute(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' || arg[0] == '/') continue;
        char resolved[PATH_MAX];
        if (realpath(arg, resolved)) argv[i] = strdup(resolved);
    }
}
