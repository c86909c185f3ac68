// A tiny program for tests of program starts: it appends what it received
// to the file named by PROBE_OUT, one item a line:
//   pid N      its process id
//   prog PATH  argv[0]
//   arg TEXT   each argument after argv[0], bytes as received
//   fd N       each open descriptor
//   grandchild N  with PROBE_GRANDCHILD set: a child of its own that
//              ignores SIGTERM and sleeps for a minute, started before
//              anything is written
//   headless V the value of KALDER_HEADLESS, when it is set
//   attach V   the value of KALDER_ATTACH, when it is set
//   end        written last, once everything above is written
// With PROBE_SIGNAL_PARENT set it sends SIGTERM to the program that started
// it; with PROBE_SLEEP_MS it then sleeps that long before it ends.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A child that ignores SIGTERM, as a helper a program leaves behind might;
// its pid once it ignores the signal, or -1.
pid_t StartStubbornChild() {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGTERM, SIG_IGN);
        close(ready[0]);
        ssize_t sent = write(ready[1], "x", 1);
        (void)sent;
        close(ready[1]);
        for (int k = 0; k < 600; ++k) usleep(100000);
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool ignoring = pid > 0 && read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    return ignoring ? pid : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const char* out = std::getenv("PROBE_OUT");
    const pid_t grandchild = std::getenv("PROBE_GRANDCHILD") ? StartStubbornChild() : 0;
    std::vector<int> fds;
    if (DIR* dir = opendir("/proc/self/fd")) {
        int own = dirfd(dir);
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.') continue;
            int fd = std::atoi(entry->d_name);
            if (fd != own) fds.push_back(fd);
        }
        closedir(dir);
    }
    if (out) {
        std::string text = "pid " + std::to_string(getpid()) + "\n";
        text += std::string("prog ") + (argc > 0 ? argv[0] : "") + "\n";
        for (int i = 1; i < argc; ++i) text += std::string("arg ") + argv[i] + "\n";
        for (int fd : fds) text += "fd " + std::to_string(fd) + "\n";
        if (grandchild != 0) text += "grandchild " + std::to_string(grandchild) + "\n";
        if (const char* headless = std::getenv("KALDER_HEADLESS")) text += std::string("headless ") + headless + "\n";
        if (const char* attach = std::getenv("KALDER_ATTACH")) text += std::string("attach ") + attach + "\n";
        text += "end\n";
        int file = open(out, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (file >= 0) {
            ssize_t written = write(file, text.data(), text.size());
            (void)written;
            close(file);
        }
    }
    if (std::getenv("PROBE_SIGNAL_PARENT")) kill(getppid(), SIGTERM);
    if (const char* sleep_ms = std::getenv("PROBE_SLEEP_MS")) usleep(static_cast<useconds_t>(std::atoi(sleep_ms)) * 1000);
    return 0;
}
