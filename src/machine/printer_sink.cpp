#include "machine/printer_sink.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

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

    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        return false;
    }
    p.childPid = pid;
    p.sink = fdopen(fds[1], "wb");
    return p.sink != nullptr;
}

}  // namespace

bool PrinterSinkOpen(PrinterPort& p) {
    if (p.sink) return true;
    if (p.destination.empty()) return false;
    if (p.destination[0] == '|') return OpenPipe(p, p.destination.substr(1));
    p.sink = std::fopen(p.destination.c_str(), "ab");
    return p.sink != nullptr;
}

void PrinterSinkClose(PrinterPort& p) {
    if (p.sink) std::fclose(p.sink);
    p.sink = nullptr;
    if (p.childPid > 0) {
        int status = 0;
        waitpid(p.childPid, &status, 0);
    }
    p.childPid = -1;
}
