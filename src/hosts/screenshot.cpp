#include "hosts/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/png_writer.h"

namespace {

// Enough names for any session; past them something is wrong.
constexpr int kMostScreenshots = 100000;

}  // namespace

std::string SaveScreenshot(const Frame& frame, const std::string& program, const std::string& folder,
                           std::string& error) {
    for (int n = 1; n <= kMostScreenshots; ++n) {
        std::string path = folder + "/" + program + "-" + std::to_string(n) + ".png";
        // O_EXCL claims the name in one step: no check-then-create race.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = "cannot create " + path + ": " + std::strerror(errno);
            return "";
        }
        FILE* file = fdopen(fd, "wb");
        if (!file) {
            close(fd);
            unlink(path.c_str());
            error = "cannot write " + path;
            return "";
        }
        bool ok = WriteIndexedPng(file, frame, error);
        ok = std::fclose(file) == 0 && ok;
        if (!ok) {
            unlink(path.c_str());
            if (error.empty()) error = "cannot write " + path;
            return "";
        }
        return path;
    }
    error = "no free screenshot name in " + folder;
    return "";
}
