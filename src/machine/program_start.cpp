#include "machine/program_start.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "machine/attach_offer.h"
#include "machine/dos_files.h"
#include "machine/machine.h"

namespace {

// How long a wait for the child lasts before the host breathes again: the
// close button and signals are heard within this time.
constexpr int kWaitSliceMs = 20;
// A child asked to end gets this long before it is killed.
constexpr int kTerminateGraceMs = 1000;

// A file Linux can run: a regular file with execute permission that is not
// a DOS or Windows executable.
bool Runnable(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0) return false;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    char magic[2] = {};
    ssize_t got = read(fd, magic, sizeof magic);
    close(fd);
    bool dos = got == 2 && ((magic[0] == 'M' && magic[1] == 'Z') || (magic[0] == 'Z' && magic[1] == 'M'));
    return !dos;
}

// The name without ".EXE", ".COM" or ".BAT" (any case), or "" for other
// names.
std::string BaseName(const std::string& name) {
    if (name.size() <= 4) return {};
    std::string ext = name.substr(name.size() - 4);
    if (strcasecmp(ext.c_str(), ".EXE") && strcasecmp(ext.c_str(), ".COM") && strcasecmp(ext.c_str(), ".BAT")) return {};
    return name.substr(0, name.size() - 4);
}

// `name` in `folder` without regard to case, when Linux can run it.
std::string RunnableIn(const std::string& folder, const std::string& name) {
    if (name.empty()) return {};
    std::string path = FindDosFile(folder + "/" + name);
    return Runnable(path) ? path : std::string();
}

std::string OwnFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

int DosCodeOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return kDosFileNotFound;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return kDosAccessDenied;
    case ENOMEM:
    case EAGAIN:
        return kDosNotEnoughMemory;
    case ENOEXEC:
    case E2BIG:
    case ELIBBAD:
        return kDosBadFormat;
    default:
        return kDosGeneralFailure;
    }
}

// A descriptor that becomes readable when the child ends, or -1 where the
// kernel has none (the wait then looks every few milliseconds).
int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    long fd = syscall(SYS_pidfd_open, pid, 0);
    return fd < 0 ? -1 : static_cast<int>(fd);
#else
    (void)pid;
    return -1;
#endif
}

// Waits up to `ms` for the child to end (or a signal to come).
void AwaitEnd(int pidFd, int ms) {
    if (pidFd >= 0) {
        pollfd p{pidFd, POLLIN, 0};
        poll(&p, 1, ms);
    } else {
        usleep(static_cast<useconds_t>(std::min(ms, 2) * 1000));
    }
}

// The started program. However the wait ends (the child ended, or the
// player is unwinding to end), the child is reaped and never left behind.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid), pidFd_(OpenPidFd(pid)) {}
    ~Child() {
        if (pid_ > 0) Terminate();
        if (pidFd_ >= 0) close(pidFd_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    int PidFd() const { return pidFd_; }

    // True once the child has ended and been reaped.
    bool Ended() {
        int status = 0;
        pid_t r;
        do {
            r = waitpid(pid_, &status, WNOHANG);
        } while (r < 0 && errno == EINTR);
        if (r == 0) return false;
        pid_ = -1;  // reaped (or not ours to reap any more)
        return true;
    }

private:
    void Terminate() {
        kill(pid_, SIGTERM);
        for (int waited = 0; waited < kTerminateGraceMs; waited += kWaitSliceMs) {
            if (Ended()) return;
            AwaitEnd(pidFd_, kWaitSliceMs);
        }
        if (Ended()) return;
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }

    pid_t pid_;
    int pidFd_;
};

// The spawn attributes: the player's signal handlers and its ignored
// SIGPIPE are not the child's business, so the child starts with every
// signal at its default and none blocked.
struct SpawnSetup {
    posix_spawnattr_t attr{};
    posix_spawn_file_actions_t actions{};
    SpawnSetup() {
        posix_spawnattr_init(&attr);
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD, SIGQUIT}) sigaddset(&defaults, s);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // Every descriptor is opened close-on-exec; this keeps the promise
        // even for one a library opened without the flag.
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
};

}  // namespace

std::vector<ProgramFolder> ProgramFolders(bool alongPath) {
    std::vector<ProgramFolder> folders = {{".", true}};
    const char* path = alongPath ? std::getenv("PATH") : nullptr;
    if (path) {
        std::string_view rest = path;
        while (true) {
            size_t colon = rest.find(':');
            std::string folder(rest.substr(0, colon));
            // An empty entry means the current folder, searched first anyway.
            if (!folder.empty() && folder != ".") folders.push_back({folder, false});
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    std::string own = OwnFolder();
    if (!own.empty()) folders.push_back({own, true});
    return folders;
}

std::string FindProgram(const std::string& name, const std::vector<ProgramFolder>& folders) {
    if (name.empty()) return {};
    size_t separator = name.find_last_of("/\\");
    if (separator != std::string::npos) {
        // A name with a folder is looked up there only, as DOS does. Only
        // the name itself counts there: a stand-in found by base name in
        // any folder would let "/bin/SH.EXE" start the system's shell.
        std::string folder = separator == 0 ? std::string("/") : name.substr(0, separator);
        return RunnableIn(folder, name.substr(separator + 1));
    }
    for (const ProgramFolder& folder : folders) {
        std::string found = RunnableIn(folder.path, name);
        if (found.empty() && folder.standIns) found = RunnableIn(folder.path, BaseName(name));
        if (!found.empty()) return found;
    }
    return {};
}

std::vector<std::string> SplitArguments(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return words;
}

int StartProgramAndWait(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty() || !Pc().options.startPrograms) return kDosFileNotFound;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SpawnSetup setup;
    // A companion may take the player's screen, keyboard and mouse.
    AttachOffer offer;
    pid_t pid = 0;
    int error = posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attr, argv.data(), offer.Environment());
    if (error != 0) return DosCodeOf(error);

    Child child(pid);
    // The host is looked at before the first check for the child's end, so
    // every start shows the screen the program runs on and hears a close
    // request, however quickly the program ends. A look may end the player:
    // the child is then terminated as it unwinds.
    MachineAwaitChild();
    const pid_t started = child.Pid();
    while (!child.Ended()) offer.AwaitChild(started, child.PidFd(), kWaitSliceMs);
    offer.TakeScreenBack();
    return kDosOk;
}
