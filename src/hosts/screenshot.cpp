#include "hosts/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hosts/png_writer.h"

namespace {

// Enough names for any session; past them something is wrong.
constexpr int kMostScreenshots = 100000;
// user-dirs.dirs is a few lines; anything larger is not one.
constexpr size_t kMostConfigBytes = 64 * 1024;

bool IsFolder(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The whole of a small regular file, or "" (a FIFO or a device is not read).
std::string ReadSmallFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    std::string text;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<size_t>(st.st_size) <= kMostConfigBytes) {
        text.resize(static_cast<size_t>(st.st_size));
        const ssize_t got = read(fd, text.data(), text.size());
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    close(fd);
    return text;
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs: the value is an
// absolute path or one starting with $HOME/, in double quotes.
std::string PicturesFromUserDirs(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/') config = home.empty() ? "" : home + "/.config";
    if (config.empty()) return "";
    const std::string text = ReadSmallFile(config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.rfind(key, 0) != 0) continue;
        const size_t close = line.find('"', key.size());
        if (close == std::string::npos) return "";
        std::string value = line.substr(key.size(), close - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            if (home.empty()) return "";
            value = home + value.substr(5);
        }
        // A pictures folder set to the home folder itself means "none".
        if (value.empty() || value[0] != '/' || value == home || value == home + "/") return "";
        return value;
    }
    return "";
}

void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
    if (!IsFolder(folder)) return;
    for (const std::string& f : folders) {
        if (f == folder) return;
    }
    folders.push_back(folder);
}

// The picture in a temporary file of `folder`; returns its path or "".
std::string WriteTemporary(const Frame& frame, const std::string& folder, std::string& error) {
    std::string path = folder + "/.screenshot-XXXXXX";
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write in " + folder + ": " + std::strerror(errno);
        return "";
    }
    fchmod(fd, 0644);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(path.c_str());
        error = "cannot write in " + folder;
        return "";
    }
    bool ok = WriteIndexedPng(file, frame, error);
    if (std::fclose(file) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        unlink(path.c_str());
        error = "cannot write " + path + ": " + error;
        return "";
    }
    return path;
}

// Gives `from` the name `to` unless something has that name already.
// Returns 0, or the errno (EEXIST when the name is taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a hard link fails on
    // any existing name, symlinks included, just the same.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    unlink(from.c_str());
    return 0;
}

}  // namespace

std::string SaveScreenshot(const Frame& frame, const std::string& name, const std::string& folder,
                           std::string& error) {
    const std::string temporary = WriteTemporary(frame, folder, error);
    if (temporary.empty()) return "";
    for (int n = 1; n <= kMostScreenshots; ++n) {
        std::string path = folder + "/" + name + "-" + std::to_string(n) + ".png";
        const int failure = RenameWithoutReplacing(temporary, path);
        if (failure == 0) return path;
        if (failure == EEXIST) continue;
        unlink(temporary.c_str());
        error = "cannot create " + path + ": " + std::strerror(failure);
        return "";
    }
    unlink(temporary.c_str());
    error = "no free screenshot name in " + folder;
    return "";
}

std::vector<std::string> ScreenshotFolders() {
    const std::string home = Env("HOME");
    std::vector<std::string> folders;
    const std::string fromEnv = Env("XDG_PICTURES_DIR");
    if (!fromEnv.empty() && fromEnv[0] == '/') AddFolder(folders, fromEnv);
    AddFolder(folders, PicturesFromUserDirs(home));
    if (!home.empty()) AddFolder(folders, home + "/Pictures");
    char here[4096];
    AddFolder(folders, getcwd(here, sizeof here) ? here : ".");
    return folders;
}

std::string ScreenshotStem(const std::string& presentation, const std::string& fallback) {
    std::string stem = presentation.substr(presentation.find_last_of('/') + 1);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.resize(dot);
    for (char& c : stem) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain) c = '_';
    }
    if (stem.empty() || stem[0] == '.') return fallback;
    return stem;
}
