/*
 * Runs a program as a child process, feeds its standard input, collects both output streams and
 * reports how it ended. RunProgram sets up the pipes, the environment and the argument vector, and
 * spawns the child. Exchange then moves data until both outputs close, and a wait loop reaps the
 * child. One deadline covers both stages, and passing it in either leads to the same kill.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

// The monotonic clock, so that setting the system time cannot stretch or cut a timeout.
long long NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000LL + ts.tv_nsec / 1000000;
}

// An entry without '=' is returned whole, since find then gives npos.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::vector<std::string> BuildEnvironment(const RunOptions& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = NameOf(entry);
        bool dropped = false;
        for (const std::string& u : options.unsetEnv) dropped = dropped || u == name;
        // Inherited entries that are about to be replaced are left out, or the name would appear
        // twice: with A=1 inherited and A=2 in `env`, only A=2 remains. A name in both `unsetEnv`
        // and `env` ends up set.
        for (const std::string& added : options.env) dropped = dropped || NameOf(added) == name;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), options.env.begin(), options.env.end());
    return env;
}

// The result points into `words`, which must outlive it and stay unchanged. The null at the end is
// what marks the end of argv and envp for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> p;
    for (std::string& w : words) p.push_back(w.data());
    p.push_back(nullptr);
    return p;
}

// The -1 makes a second call harmless and also takes the descriptor out of the poll in Exchange,
// as poll skips negative ones.
void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Reads what is there on `fd` into `into`; closes it at the end of the stream.
void Drain(int& fd, std::string& into) {
    char buffer[4096];
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        // An interrupted or not yet ready read keeps the descriptor open for the next round; other
        // errors count as the end of the stream.
        CloseFd(fd);
    }
}

// Shuttles input and output until both output pipes close or time runs out.
bool Exchange(int& in, const std::string& input, int& out, int& err, RunResult& result, long long deadline) {
    size_t written = 0;
    while (out >= 0 || err >= 0) {
        const long long left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd fds[3] = {{out, POLLIN, 0}, {err, POLLIN, 0}, {in, POLLOUT, 0}};
        // After an interruption the revents fields are still 0, so nothing is read or written and
        // the loop polls again with the time that is left.
        if (poll(fds, 3, static_cast<int>(left)) < 0 && errno != EINTR) return false;
        // Any event counts, not just POLLIN: a closed pipe may report only POLLHUP, and the read
        // that finds its end is what closes `out`.
        if (fds[0].revents) Drain(out, result.out);
        if (fds[1].revents) Drain(err, result.err);
        if (in >= 0 && fds[2].revents) {
            ssize_t n = write(in, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            // Closing after the last byte gives the program its end of input. A write error, such
            // as EPIPE from a program that closed its input, just ends the feeding; output is
            // still collected.
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) CloseFd(in);
        }
    }
    return true;
}

}  // namespace

std::string BinPath(const std::string& name) { return std::string(KALDER_BIN_DIR) + "/" + name; }

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunOptions& options) {
    RunResult result;
    int outPipe[2], errPipe[2], inPipe[2] = {-1, -1};
    // Close-on-exec keeps the pipe ends themselves out of the child; the copies made by dup2 below
    // do not carry the flag. A child that inherited the write end of its own input would never see
    // that input end.
    if (pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (pipe2(errPipe, O_CLOEXEC) != 0) return result;
    const bool feed = !options.input.empty() && !options.closeStdin;
    if (feed && pipe2(inPipe, O_CLOEXEC) != 0) return result;
    // Input goes in as the program takes it, between reads of its output: a
    // blocking write of more than the pipe holds would wait on a program
    // that waits on us.
    if (feed) fcntl(inPipe[1], F_SETFL, O_NONBLOCK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (options.closeStdin) {
        posix_spawn_file_actions_addclose(&actions, STDIN_FILENO);
    } else if (feed) {
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // The folder changes before the program is executed, so a relative `program` path is looked up
    // from `workDir`.
    if (!options.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());

    std::vector<std::string> argvWords{program};
    argvWords.insert(argvWords.end(), args.begin(), args.end());
    std::vector<std::string> envWords = BuildEnvironment(options);
    std::vector<char*> argv = Pointers(argvWords), envp = Pointers(envWords);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so the message below uses rc and not errno.
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write ends, the reads in Exchange would never reach the end of
    // the stream.
    close(outPipe[1]);
    close(errPipe[1]);
    if (feed) close(inPipe[0]);
    int out = outPipe[0], err = errPipe[0], in = feed ? inPipe[1] : -1;
    if (rc != 0) {
        CloseFd(out);
        CloseFd(err);
        CloseFd(in);
        result.err = "cannot start " + program + ": " + std::strerror(rc);
        return result;
    }
    result.started = true;
    // A program that stops reading must not kill the test with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
    const long long deadline = NowMs() + options.timeoutMs;
    result.timedOut = !Exchange(in, options.input, out, err, result, deadline);
    CloseFd(out);
    CloseFd(err);
    CloseFd(in);
    int status = 0;
    // The output may close before the program ends; it still gets only
    // until the deadline.
    rusage usage{};
    // With WNOHANG, wait4 gives 0 while the child runs, so the loop looks every 2 ms and can still
    // notice the deadline.
    while (!result.timedOut && wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (NowMs() >= deadline) result.timedOut = true;
        else usleep(2000);
    }
    if (result.timedOut) {
        kill(pid, SIGKILL);
        // A killed child must be waited for too: it would stay a zombie otherwise, and this call
        // fills in `status` and `usage`.
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
        }
    }
    const auto ms = [](const timeval& t) { return static_cast<long long>(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    // User and system time added, each cut to whole milliseconds: 1 s and 234567 µs give 1234.
    result.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}
