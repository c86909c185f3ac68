// The programs the player starts (a screen's programs, the printer program)
// run each in a process group of its own, so that ending one ends whatever
// it started too: a helper it forked, a grandchild that ignores SIGTERM.
//
// The player adopts what they leave behind: a process whose parent ended
// becomes the player's child rather than init's, so its end is seen (and it
// is reaped) at once instead of whenever init gets round to it.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

// How every program is started: in a new process group whose id is its
// process id, with every signal at its default and none blocked (the
// player's handlers and its ignored signals are not the child's business),
// and with no descriptor but the standard streams.
class ChildSpawn {
public:
    ChildSpawn();
    ~ChildSpawn();
    ChildSpawn(const ChildSpawn&) = delete;
    ChildSpawn& operator=(const ChildSpawn&) = delete;

    // The child's standard input becomes `fd` (a copy; `fd` itself is not
    // inherited).
    void InputFrom(int fd);
    // The child's standard output and error both become `fd` (copies).
    void OutputTo(int fd);

    // Starts `program` with argv[0] = program, the arguments `args` and the
    // environment `envp`; with `alongPath` a name without a slash is looked
    // up along PATH. Returns 0 with `pid` set, else the errno value of the
    // failed start.
    int Start(const std::string& program, const std::vector<std::string>& args, char* const* envp,
              bool alongPath, pid_t& pid);

private:
    posix_spawnattr_t attr_{};
    posix_spawn_file_actions_t actions_{};
};

// True while any process of the group `group` lives. Ended members that
// are the player's to reap are reaped on the way.
bool ProcessGroupAlive(pid_t group);

// Ends the whole group: SIGTERM to every member (with SIGCONT, so a stopped
// one hears it), SIGKILL to whatever is left after `graceMs`. Returns once
// the group is gone, or shortly after the kill when a member cannot be
// seen to go. Nothing happens when the group has already ended.
void EndProcessGroup(pid_t group, int graceMs);

// While a program runs, its group owns the terminal the player was started
// from (when the player owns it), as a shell would arrange: a program that
// reads the terminal or sets it up is not stopped for being in the
// background. The player takes the terminal back when the object goes.
class TerminalHandOver {
public:
    explicit TerminalHandOver(pid_t group);
    ~TerminalHandOver();
    TerminalHandOver(const TerminalHandOver&) = delete;
    TerminalHandOver& operator=(const TerminalHandOver&) = delete;

private:
    bool handedOver_ = false;
};
