#include "machine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

int OpenRegularFile(const std::string& path, int64_t& size) {
    size = 0;
    if (path.empty()) return -1;
    // O_NONBLOCK keeps a FIFO from blocking the open itself; the check below
    // then refuses it.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    // Regular files never block; reads are plain from here on.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = st.st_size;
    return fd;
}

size_t ReadUpTo(int fd, void* to, size_t count) {
    auto* out = static_cast<uint8_t*>(to);
    size_t done = 0;
    while (done < count) {
        ssize_t n = read(fd, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    return done;
}

FILE* OpenRegularFileStream(const std::string& path) {
    int64_t size = 0;
    int fd = OpenRegularFile(path, size);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, std::string& error) {
    bytes.clear();
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    int64_t size = 0;
    int fd = OpenRegularFile(path, size);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (size < 0 || static_cast<uint64_t>(size) > limit) {
        close(fd);
        error = "larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    // Read one byte more than the limit: a file that grew since fstat must
    // not slip past it.
    bytes.resize(limit + 1);
    size_t done = ReadUpTo(fd, bytes.data(), bytes.size());
    close(fd);
    bytes.resize(done);
    if (done > limit) {
        error = "larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    return true;
}
