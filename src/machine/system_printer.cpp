#include "machine/system_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "machine/cp437.h"
#include "machine/monotonic_clock.h"
#include "machine/process_group.h"

extern char** environ;

namespace {

// The print system answers at once or not at all (a scheduler that hangs);
// the viewer is not kept waiting longer than this for it.
constexpr int kAnswerWaitMs = 3000;
constexpr int kBreathMs = 20;
// More than any answer of the two questions asked here.
constexpr size_t kAnswerLimit = 16384;

// The player's environment with the messages of the C locale first, so the
// answers are read in the words they are parsed for.
class EnglishEnvironment {
public:
    EnglishEnvironment() {
        pointers_.push_back(const_cast<char*>("LC_ALL=C"));
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "LC_ALL=", 7) != 0) pointers_.push_back(*e);
        }
        pointers_.push_back(nullptr);
    }
    char* const* get() { return pointers_.data(); }

private:
    std::vector<char*> pointers_;
};

struct Answer {
    bool ran = false;  // started and ended with status 0 in time
    std::string text;
};

// Reads the program's output until it ends or `giveUp` has come (false);
// beyond the limit it is read and dropped.
bool ReadAnswer(int fd, std::string& text, uint64_t giveUp, void (*breathe)()) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, kBreathMs);
        if (ready > 0) {
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n == 0) return true;
            if (n > 0 && text.size() < kAnswerLimit) text.append(buffer, static_cast<size_t>(n));
        }
        if (MonotonicMs() >= giveUp) return false;
        if (breathe) breathe();
    }
}

// Runs `words` with its output read back; a program that does not answer in
// time is ended with its group.
Answer Ask(const std::vector<std::string>& words, void (*breathe)()) {
    Answer answer;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return answer;
    ChildSpawn spawn;
    spawn.OutputTo(fds[1]);
    EnglishEnvironment environment;
    pid_t pid = -1;
    const std::vector<std::string> args(words.begin() + 1, words.end());
    const int rc = spawn.Start(words[0], args, environment.get(), true, pid);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return answer;
    }
    // The group is ended whatever happens, also when a breath ends the
    // player by throwing.
    struct GroupEnder {
        pid_t group;
        int fd;
        ~GroupEnder() {
            close(fd);
            EndProcessGroup(group, 0);
        }
    } ender{pid, fds[0]};
    const uint64_t giveUp = MonotonicMs() + kAnswerWaitMs;
    if (!ReadAnswer(fds[0], answer.text, giveUp, breathe)) return answer;
    // The output has ended; the program itself ends a moment later.
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = waitpid(pid, &status, WNOHANG)) == 0 && MonotonicMs() < giveUp) {
        timespec pause{0, 5 * 1000000L};
        nanosleep(&pause, nullptr);
    }
    answer.ran = reaped == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return answer;
}

bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::string candidate = folder.empty() ? std::string(".") : folder;
        candidate += '/';
        candidate += name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> SystemDefaultQueue(void (*breathe)()) {
    const Answer answer = Ask({"lpstat", "-d"}, breathe);
    if (!answer.ran) return std::nullopt;
    // "system default destination: NAME"
    static const std::string kLead = "system default destination:";
    const size_t at = answer.text.find(kLead);
    if (at == std::string::npos) return std::nullopt;
    std::istringstream rest(answer.text.substr(at + kLead.size()));
    std::string name;
    if (!(rest >> name)) return std::nullopt;
    return name;
}

bool SystemQueueReady(const std::string& queue, void (*breathe)()) {
    if (!OnPath("lp")) return false;
    // "printer NAME is idle.  enabled since ...", "printer NAME now printing
    // NAME-7.  enabled since ...", or "printer NAME disabled since ...".
    const Answer answer = Ask({"lpstat", "-p", queue}, breathe);
    if (!answer.ran) return false;
    const std::string lead = "printer " + queue + " ";
    const size_t at = answer.text.find(lead);
    if (at == std::string::npos) return false;
    const size_t lineEnd = answer.text.find('\n', at);
    const std::string line = answer.text.substr(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at);
    return line.find(" disabled") == std::string::npos;
}

std::vector<std::string> SystemPrintCommand(const std::string& queue) {
    // -s: the job's number is not printed over the player's output.
    return {"lp", "-s", "-d", queue};
}

std::string PrintableUtf8(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char c : cp437) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            AppendUtf8(out, Cp437ToUnicode(byte));
        }
    }
    return out;
}
