#include "machine/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "machine/monotonic_clock.h"
#include "machine/process_group.h"
#include "machine/system_printer.h"

extern char** environ;

namespace {

constexpr int kBreathMs = 20;
// How long a printer program may take to finish once its input has ended
// (a spooler hands the job on then). One that takes longer (it never
// reads, or it hangs) is ended, its whole group with it.
constexpr int kFinishWaitMs = 2000;
// A printer program asked to end gets this long before it is killed.
constexpr int kTerminateGraceMs = 1000;

std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool OpenPipe(PrinterPort& p, const std::vector<std::string>& words) {
    if (words.empty()) return false;
    const std::vector<std::string> args(words.begin() + 1, words.end());

    // Both ends close-on-exec: the child gets the read end as its standard
    // input through dup2 alone, and never a copy of the write end (which
    // would keep it from ever seeing the end of its input).
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    ChildSpawn spawn;
    spawn.InputFrom(fds[0]);
    pid_t pid = -1;
    int rc = spawn.Start(words[0], args, environ, true, pid);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return false;
    }
    p.childPid = pid;
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    p.fd = fds[1];
    return true;
}

// Waits up to one breath for room in the sink.
void AwaitRoom(int fd) {
    pollfd pfd{fd, POLLOUT, 0};
    poll(&pfd, 1, kBreathMs);
}

// Writes everything, breathing while the sink is full; false after
// `stallMs` without progress or on an error.
bool WriteAll(int fd, const uint8_t* bytes, size_t size, unsigned stallMs, void (*breathe)()) {
    size_t done = 0;
    uint64_t lastProgress = MonotonicMs();
    while (done < size) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            lastProgress = MonotonicMs();
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // Above, not at: whole milliseconds could cut the wait short.
            if (MonotonicMs() - lastProgress > stallMs) return false;
            AwaitRoom(fd);
            if (breathe) breathe();
        } else {
            return false;  // the program is gone (EPIPE), the disk is full, ...
        }
    }
    return true;
}

// Waits up to `ms` for the printer program itself to end.
void AwaitProgramEnd(pid_t pid, int ms) {
    const uint64_t giveUp = MonotonicMs() + static_cast<uint64_t>(ms);
    while (waitpid(pid, nullptr, WNOHANG) == 0 && MonotonicMs() < giveUp) {
        pollfd none{-1, 0, 0};
        poll(&none, 0, 10);
    }
}

}  // namespace

bool PrinterSinkOpen(PrinterPort& p, void (*breathe)()) {
    if (p.fd >= 0) return true;
    p.utf8 = false;
    if (p.destination.empty()) {
        if (!p.systemQueue) return false;
        const std::optional<std::string> queue = SystemDefaultQueue(breathe);
        if (!queue || !OpenPipe(p, SystemPrintCommand(*queue))) return false;
        p.utf8 = true;
        return true;
    }
    if (p.destination[0] == '|') return OpenPipe(p, SplitAtBlanks(p.destination.substr(1)));
    // Without blocking, and it stays so: a FIFO nobody reads fails here at
    // once, and every write is bounded as for a printer program. A file is
    // not changed by it; a printer device that is busy says so instead of
    // holding the write.
    p.fd = open(p.destination.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    return p.fd >= 0;
}

bool PrinterSinkReady(PrinterPort& p, void (*breathe)()) {
    if (p.destination.empty()) {
        if (!p.systemQueue) return false;
        const std::optional<std::string> queue = SystemDefaultQueue(breathe);
        return queue && SystemQueueReady(*queue, breathe);
    }
    if (p.destination[0] == '|') return true;
    return PrinterSinkOpen(p);
}

bool PrinterSinkWrite(PrinterPort& p, const void* data, size_t size, unsigned stallMs, void (*breathe)()) {
    // Stays set when a breath ends the program in the middle of the write.
    p.writing = true;
    std::string text;
    if (p.utf8) {
        text = PrintableUtf8(std::string_view(static_cast<const char*>(data), size));
        data = text.data();
        size = text.size();
    }
    const bool written = WriteAll(p.fd, static_cast<const uint8_t*>(data), size, stallMs, breathe);
    p.writing = false;
    return written;
}

void PrinterSinkClose(PrinterPort& p) {
    if (p.fd >= 0) close(p.fd);
    p.fd = -1;
    if (p.childPid > 0) {
        // A printout cut off in the middle is lost anyway; waiting for the
        // program to finish it would only hold the player.
        if (!p.writing) AwaitProgramEnd(p.childPid, kFinishWaitMs);
        EndProcessGroup(p.childPid, kTerminateGraceMs);
    }
    p.childPid = -1;
    p.writing = false;
}

void PrinterSinkEndJob(PrinterPort& p) {
    if (p.destination.empty() && p.systemQueue) PrinterSinkClose(p);
}
