#include "machine/program_start.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "machine/attach_offer.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/monotonic_clock.h"
#include "machine/process_group.h"

extern char** environ;

namespace {

// How long a wait for the child lasts before the host breathes again: the
// close button and signals are heard within this time.
constexpr int kWaitSliceMs = 20;
// A child asked to end gets this long before it is killed.
constexpr int kTerminateGraceMs = 1000;

// The programs of ours that a presentation is meant to start. Only these
// stand in for a DOS name in the player's own folder.
constexpr const char* kCompanions[] = {"puzzle", "orderform", "vplay", "vocaliz"};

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

// The companion a DOS name stands for ("PUZZLE.EXE": "puzzle") in `folder`,
// by its own name only, when Linux can run it.
std::string CompanionIn(const std::string& folder, const std::string& name) {
    const std::string base = BaseName(name);
    for (const char* companion : kCompanions) {
        if (strcasecmp(base.c_str(), companion) != 0) continue;
        std::string path = folder + "/" + companion;
        return Runnable(path) ? path : std::string();
    }
    return {};
}

// `name` in one folder of the search, by the folder's own rule.
std::string FindIn(const ProgramFolder& folder, const std::string& name) {
    switch (folder.standIns) {
    case StandIns::None:
        return RunnableIn(folder.path, name);
    case StandIns::Any: {
        std::string found = RunnableIn(folder.path, name);
        return found.empty() ? RunnableIn(folder.path, BaseName(name)) : found;
    }
    case StandIns::Companions:
        return CompanionIn(folder.path, name);
    }
    return {};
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

// The started program, in its process group. However the wait ends (the
// child ended, or the player is unwinding to end), the group is ended and
// the child reaped: nothing the program started is left behind.
class Child {
public:
    explicit Child(pid_t pid) : pid_(pid), pidFd_(OpenPidFd(pid)), group_(pid), terminal_(pid) {}
    ~Child() {
        EndProcessGroup(group_, kTerminateGraceMs);
        if (pid_ > 0) {
            // Reaped with the group unless it is stuck in the kernel; then
            // the wait is for that moment.
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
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
    pid_t pid_;
    int pidFd_;
    pid_t group_;
    TerminalHandOver terminal_;
};

// Whether `entry` ("NAME=value") sets the variable `name`.
bool Sets(const char* entry, const char* name) {
    const size_t length = std::strlen(name);
    return std::strncmp(entry, name, length) == 0 && entry[length] == '=';
}

// The player's environment with the headless state set or removed, the
// player's printer destination (when it has one), and the channel to the
// player's screen (`attach`, "NAME=value", or empty for none) in place of
// any the player inherited.
class ChildEnvironment {
public:
    explicit ChildEnvironment(std::string attach) : attach_(std::move(attach)) {
        for (char** e = environ; *e; ++e) {
            const bool replaced = Sets(*e, kHeadlessVariable) || Sets(*e, kAttachVariable) ||
                                  (!Pc().options.printer.empty() && Sets(*e, kPrinterVariable));
            if (!replaced) pointers_.push_back(*e);
        }
        if (Pc().options.headless) {
            headless_ = std::string(kHeadlessVariable) + "=1";
            pointers_.push_back(headless_.data());
        }
        if (!Pc().options.printer.empty()) {
            printer_ = std::string(kPrinterVariable) + "=" + Pc().options.printer;
            pointers_.push_back(printer_.data());
        }
        if (!attach_.empty()) pointers_.push_back(attach_.data());
        pointers_.push_back(nullptr);
    }
    char* const* Get() const { return pointers_.data(); }

private:
    std::string headless_;
    std::string printer_;
    std::string attach_;
    std::vector<char*> pointers_;
};

// A headless run gives up on a program that has run past its time: nobody
// could close it, and the run's virtual time stands still meanwhile. The
// time counts from `sinceMs`: the start, or the last time a companion on
// the player's screen asked for input or waited.
void EndRunIfOverdue(const std::string& path, uint64_t sinceMs) {
    const MachineOptions& options = Pc().options;
    if (!options.headless || options.programTimeoutMs == 0 || MachineEnding()) return;
    // Whole milliseconds on both sides: only a difference above the limit
    // is sure to be a whole limit of real time.
    if (MonotonicMs() - sinceMs <= options.programTimeoutMs) return;
    std::fprintf(stderr, "%s: %s ran for %u ms of real time without ending; ended it\n",
                 program_invocation_short_name, path.c_str(), options.programTimeoutMs);
    MachineAbandon(kProgramOverdueStatus);
}

}  // namespace

std::vector<ProgramFolder> ProgramFolders(bool alongPath) {
    std::vector<ProgramFolder> folders = {{".", StandIns::Any}};
    const char* path = alongPath ? std::getenv("PATH") : nullptr;
    if (path) {
        std::string_view rest = path;
        while (true) {
            size_t colon = rest.find(':');
            std::string folder(rest.substr(0, colon));
            // An empty entry means the current folder, searched first anyway.
            if (!folder.empty() && folder != ".") folders.push_back({folder, StandIns::None});
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    std::string own = OwnFolder();
    if (!own.empty()) folders.push_back({own, StandIns::Companions});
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
        std::string found = FindIn(folder, name);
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
    // A companion may take the player's screen, keyboard and mouse.
    AttachOffer offer;
    ChildSpawn spawn;
    ChildEnvironment environment(offer.Variable());
    pid_t pid = 0;
    int error = spawn.Start(path, args, environment.Get(), false, pid);
    if (error != 0) return DosCodeOf(error);

    Child child(pid);
    const uint64_t startedMs = MonotonicMs();
    // The host is looked at before the first check for the child's end, so
    // every start shows the screen the program runs on and hears a close
    // request, however quickly the program ends. A look may end the player:
    // the child is then terminated as it unwinds.
    MachineAwaitChild();
    // A companion that keeps asking for input is played by the viewer or
    // the script, whose end ends it; it is overdue only once it stops.
    uint64_t lastSignMs = startedMs;
    while (!child.Ended()) {
        if (offer.AwaitChild(pid, child.PidFd(), kWaitSliceMs)) lastSignMs = MonotonicMs();
        EndRunIfOverdue(path, lastSignMs);
    }
    offer.TakeScreenBack();
    return kDosOk;
}
