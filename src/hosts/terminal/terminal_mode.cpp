#include "hosts/terminal/terminal_mode.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kIn = STDIN_FILENO;
constexpr int kOut = STDOUT_FILENO;

// The alternate screen, no autowrap (the bottom-right cell must not scroll
// the screen), the cursor hidden; the mouse's clicks in cells (SGR form).
constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kLeave[] = "\x1b[0m\x1b[?1006l\x1b[?1000l\x1b[?7h\x1b[?25h\x1b[?1049l";

// Read by signal handlers: set before the handlers are installed.
termios gSaved{};
termios gRaw{};
bool gMouse = false;
volatile sig_atomic_t gActive = 0;
volatile sig_atomic_t gRedraw = 0;

void WriteAll(const char* text, size_t size) {
    while (size > 0) {
        const ssize_t n = write(kOut, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

template <size_t N>
void WriteText(const char (&text)[N]) {
    WriteAll(text, N - 1);
}

void TakeTerminal() {
    tcsetattr(kIn, TCSADRAIN, &gRaw);
    WriteText(kEnter);
    if (gMouse) WriteText(kMouseOn);
    gActive = 1;
}

// Ctrl+Z: the terminal is given back while the program is stopped, and
// taken again (and drawn anew) when it goes on.
void OnStop(int) {
    const int saved = errno;
    const bool active = gActive;
    LeaveTerminalMode();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Going on.
    struct sigaction action = {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTSTP, &action, nullptr);
    if (active) {
        TakeTerminal();
        gRedraw = 1;
    }
    errno = saved;
}

void OnResize(int) { gRedraw = 1; }

// A signal that ends the program at once: the terminal first, then the
// signal's own ending (the handler was reset when it ran).
void OnFatal(int signal) {
    LeaveTerminalMode();
    raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

// Only where the signal would end the program untidily anyway: a handler
// someone else installed (a sanitizer's report of a fault) stays.
void InstallIfDefault(int signal) {
    struct sigaction current = {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    Install(signal, OnFatal, SA_RESETHAND | SA_NODEFER);
}

void LeaveAtExit() { LeaveTerminalMode(); }

}  // namespace

bool EnterTerminalMode(bool mouse, std::string& error) {
    if (!isatty(kIn) || !isatty(kOut)) {
        error = "standard input and output are not a terminal";
        return false;
    }
    if (tcgetattr(kIn, &gSaved) != 0) {
        error = std::strerror(errno);
        return false;
    }
    gRaw = gSaved;
    gRaw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
    gRaw.c_cflag |= CS8;
    gRaw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN);
    gRaw.c_cc[VMIN] = 0;
    gRaw.c_cc[VTIME] = 0;
    gMouse = mouse;
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(LeaveAtExit);
    }
    Install(SIGTSTP, OnStop, SA_RESTART);
    Install(SIGWINCH, OnResize, SA_RESTART);
    for (int signal : {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) InstallIfDefault(signal);
    TakeTerminal();
    return true;
}

void LeaveTerminalMode() {
    if (!gActive) return;
    gActive = 0;
    WriteText(kLeave);
    // Keys typed for the program and mouse reports still on their way are
    // not handed to the shell.
    tcsetattr(kIn, TCSAFLUSH, &gSaved);
}

bool TerminalNeedsRedraw() {
    if (!gRedraw) return false;
    gRedraw = 0;
    return true;
}

void TerminalSize(int& columns, int& rows) {
    winsize size{};
    if (ioctl(kOut, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        columns = size.ws_col;
        rows = size.ws_row;
    } else {
        columns = 80;
        rows = 25;
    }
}
