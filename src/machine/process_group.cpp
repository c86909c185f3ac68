#include "machine/process_group.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "machine/monotonic_clock.h"

namespace {

// How often the end of a group is looked for while it is being ended.
constexpr long kLookIntervalMs = 10;
// After SIGKILL a member is gone within moments; one that is not (stuck in
// the kernel) is not waited for longer than this.
constexpr int kAfterKillMs = 500;

void Nap(long ms) {
    timespec pause{0, ms * 1000000L};
    nanosleep(&pause, nullptr);
}

// Orphans of the programs we start become ours: their end is then ours to
// see and reap, whatever init does.
void AdoptOrphans() {
    static const bool adopted = prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;
    (void)adopted;
}

// Waits until the group is gone or `deadline` has passed; true when gone.
bool AwaitGroupEnd(pid_t group, uint64_t deadline) {
    while (ProcessGroupAlive(group)) {
        if (MonotonicMs() >= deadline) return false;
        Nap(kLookIntervalMs);
    }
    return true;
}

}  // namespace

ChildSpawn::ChildSpawn() {
    AdoptOrphans();
    posix_spawnattr_init(&attr_);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD, SIGQUIT}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr_, &none);
    posix_spawnattr_setsigdefault(&attr_, &defaults);
    posix_spawnattr_setpgroup(&attr_, 0);
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    posix_spawn_file_actions_init(&actions_);
}

ChildSpawn::~ChildSpawn() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
}

void ChildSpawn::InputFrom(int fd) { posix_spawn_file_actions_adddup2(&actions_, fd, STDIN_FILENO); }

void ChildSpawn::OutputTo(int fd) {
    posix_spawn_file_actions_adddup2(&actions_, fd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions_, fd, STDERR_FILENO);
}

int ChildSpawn::Start(const std::string& program, const std::vector<std::string>& args, char* const* envp,
                      bool alongPath, pid_t& pid) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Every descriptor is opened close-on-exec; this keeps the promise even
    // for one a library opened without the flag. It comes last, after the
    // copies onto the standard streams.
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
#endif
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    auto start = alongPath ? posix_spawnp : posix_spawn;
    return start(&pid, program.c_str(), &actions_, &attr_, argv.data(), envp);
}

bool ProcessGroupAlive(pid_t group) {
    if (group <= 0) return false;
    pid_t reaped;
    do {
        reaped = waitpid(-group, nullptr, WNOHANG);
    } while (reaped > 0 || (reaped < 0 && errno == EINTR));
    return kill(-group, 0) == 0;
}

void EndProcessGroup(pid_t group, int graceMs) {
    if (!ProcessGroupAlive(group)) return;
    kill(-group, SIGTERM);
    kill(-group, SIGCONT);
    if (AwaitGroupEnd(group, MonotonicMs() + static_cast<uint64_t>(graceMs))) return;
    kill(-group, SIGKILL);
    AwaitGroupEnd(group, MonotonicMs() + kAfterKillMs);
}

TerminalHandOver::TerminalHandOver(pid_t group) {
    if (group <= 0 || !isatty(STDIN_FILENO) || tcgetpgrp(STDIN_FILENO) != getpgrp()) return;
    handedOver_ = tcsetpgrp(STDIN_FILENO, group) == 0;
    // The program may have touched the terminal before it was handed over
    // and been stopped for it (SIGTTOU, SIGTTIN) as a background job. Going
    // on now makes it retry the call, which succeeds; a SIGCONT to a group
    // that runs, or whose stop is still pending, does no harm.
    if (handedOver_) kill(-group, SIGCONT);
}

TerminalHandOver::~TerminalHandOver() {
    if (!handedOver_) return;
    // Taking the terminal back from the background would stop the player
    // with SIGTTOU; the signal is held off for the moment of the call.
    sigset_t hold, old;
    sigemptyset(&hold);
    sigaddset(&hold, SIGTTOU);
    pthread_sigmask(SIG_BLOCK, &hold, &old);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}
