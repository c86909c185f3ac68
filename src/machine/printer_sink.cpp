#include "machine/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kBreathMs = 20;
// How long a printer program may take to finish once its input has ended.
// A program that takes longer (it never reads, or it hangs) is left to run
// on by itself rather than keeping the player from ending.
constexpr int kFinishWaitMs = 2000;

uint64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

std::vector<std::string> SplitAtBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool OpenPipe(PrinterPort& p, const std::string& command) {
    std::vector<std::string> words = SplitAtBlanks(command);
    if (words.empty()) return false;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // Both ends close-on-exec: the child gets the read end as its standard
    // input through dup2 alone, and never a copy of the write end (which
    // would keep it from ever seeing the end of its input).
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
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

// Waits until the sink takes more, breathing meanwhile; false after
// `stallMs` without room.
bool WaitForRoom(int fd, unsigned stallMs, void (*breathe)()) {
    const uint64_t giveUp = NowMs() + stallMs;
    for (;;) {
        pollfd pfd{fd, POLLOUT, 0};
        int n = poll(&pfd, 1, kBreathMs);
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
        if (NowMs() >= giveUp) return false;
        if (breathe) breathe();
    }
}

}  // namespace

bool PrinterSinkOpen(PrinterPort& p) {
    if (p.fd >= 0) return true;
    if (p.destination.empty()) return false;
    if (p.destination[0] == '|') return OpenPipe(p, p.destination.substr(1));
    p.fd = open(p.destination.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return p.fd >= 0;
}

bool PrinterSinkWrite(PrinterPort& p, const void* data, size_t size, unsigned stallMs, void (*breathe)()) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(p.fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!WaitForRoom(p.fd, stallMs, breathe)) return false;
        } else {
            return false;  // the program is gone (EPIPE), the disk is full, ...
        }
    }
    return true;
}

void PrinterSinkClose(PrinterPort& p) {
    if (p.fd >= 0) close(p.fd);
    p.fd = -1;
    if (p.childPid > 0) {
        const uint64_t giveUp = NowMs() + kFinishWaitMs;
        int status = 0;
        while (waitpid(p.childPid, &status, WNOHANG) == 0 && NowMs() < giveUp) {
            pollfd none{-1, 0, 0};
            poll(&none, 0, 10);
        }
    }
    p.childPid = -1;
}
