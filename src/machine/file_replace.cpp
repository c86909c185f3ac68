/*
 * Creates a uniquely named file beside the target, lets the caller fill it, forces it to disk and
 * renames it into place. Every failure after the creation removes that file again.
 */
#include "machine/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file gets the usual permissions (0666 less the umask) rather
// than mkstemp's 0600: a resume file or screenshot is no secret.
void GiveUsualMode(int fd) {
    // The umask can only be read by setting it, so it is put back at once.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
}

}  // namespace

bool ReplaceFileWith(const std::string& path, const std::function<bool(FILE*)>& write, std::string& error) {
    // Rename works only within one file system, hence the target's own folder.
    std::string temp = FolderOf(path) + "/.kalder-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    GiveUsualMode(fd);
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        error = std::strerror(errno);
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    errno = 0;
    // Each call stands before "&& ok" so that it runs even after a failure; fclose must, to
    // release the stream.
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    // Saved here because fclose may overwrite the first reason.
    int saved = errno;
    ok = std::fclose(f) == 0 && ok;
    if (ok && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    if (!saved) saved = errno;
    error = std::strerror(saved ? saved : EIO);
    unlink(temp.c_str());
    return false;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error) {
    return ReplaceFileWith(
        path, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); }, error);
}
