// The order form program in a terminal (--terminal), on a pseudo-terminal
// of 80 x 25: what the terminal shows, keys typed into it, the printout,
// and the terminal's modes given back as they were on every way out.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/terminal_screen.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

const std::string kForm = "ACME ORDER FORM\r\nOne widget\r\n";

bool SameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// The bits a job-control shell (see RunAsJob) ends with.
constexpr int kJobStopped = 1;
constexpr int kModesBackWhileStopped = 2;
constexpr int kJobEndedWell = 4;
constexpr int kModesBackAfter = 8;

// What a shell does with a job: runs it in a process group of its own in
// the foreground, takes the terminal back when the job stops (noting
// whether the job gave the modes back), lets it go on, and waits for its
// end. Runs in the child that owns the terminal; exits with the bits above.
[[noreturn]] void RunAsJob(const char* program, char* const* argv) {
    termios before{};
    tcgetattr(STDIN_FILENO, &before);
    signal(SIGTTOU, SIG_IGN);
    const pid_t job = fork();
    if (job == 0) {
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        signal(SIGTTOU, SIG_DFL);
        execv(program, argv);
        _exit(127);
    }
    setpgid(job, job);
    int result = 0, status = 0;
    waitpid(job, &status, WUNTRACED);
    termios now{};
    tcgetattr(STDIN_FILENO, &now);
    if (WIFSTOPPED(status)) result |= kJobStopped;
    if (SameModes(before, now)) result |= kModesBackWhileStopped;
    tcsetpgrp(STDIN_FILENO, job);
    kill(job, SIGCONT);
    waitpid(job, &status, 0);
    tcgetattr(STDIN_FILENO, &now);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) result |= kJobEndedWell;
    if (SameModes(before, now)) result |= kModesBackAfter;
    _exit(result);
}

// orderform started on a pseudo-terminal of its own, as from a shell: the
// only process of its session, or (`asJob`) a job of a shell.
class TerminalRun {
public:
    TerminalRun(const TempDir& dir, std::vector<std::string> args, bool asJob = false) : screen_(80, 25) {
        winsize size{};
        size.ws_col = 80;
        size.ws_row = 25;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
        fcntl(master_, F_SETFD, FD_CLOEXEC);
        tcgetattr(slave_, &before_);
        const std::string program = BinPath("orderform");
        args.insert(args.begin(), {program, "--terminal"});
        pid_ = fork();
        if (pid_ == 0) {
            login_tty(slave_);
            if (chdir(dir.path().c_str()) != 0) _exit(126);
            setenv("KALDER_PRINTER", dir.File("printed.txt").c_str(), 1);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (asJob) RunAsJob(program.c_str(), argv.data());
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }

    ~TerminalRun() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }

    bool started() const { return pid_ > 0; }
    // Reads what the program draws for `ms`.
    void Watch(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) ReadFor(50);
    }
    pid_t pid() const { return pid_; }

    void Type(const std::string& keys) { ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size())); }

    // Reads what the program draws until the terminal shows `text`.
    bool WaitFor(const std::string& text, int timeoutMs = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!screen_.Shows(text)) {
            if (std::chrono::steady_clock::now() > end) return false;
            ReadFor(100);
        }
        return true;
    }

    // Reads until the output holds `bytes` beyond its first `after` bytes;
    // where they begin, or npos.
    size_t WaitForOutput(const std::string& bytes, size_t after, int timeoutMs = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (output_.find(bytes, after) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return std::string::npos;
            ReadFor(100);
        }
        return output_.find(bytes, after);
    }

    // Waits for the end, reading meanwhile; the wait status.
    int WaitForEnd(int timeoutMs = 20000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ADD_FAILURE() << "orderform did not end; the terminal shows:\n" << Shown();
                return -1;
            }
            ReadFor(50);
        }
        ended_ = true;
        ReadFor(0);
        return status;
    }

    bool ModesAsBefore() const {
        termios after{};
        tcgetattr(slave_, &after);
        return SameModes(before_, after);
    }
    // The modes while the program runs are not the ones it found.
    bool ModesChanged() const { return !ModesAsBefore(); }

    const TerminalScreen& screen() const { return screen_; }
    const std::string& output() const { return output_; }

    std::string Shown() const {
        std::string out;
        for (int row = 0; row < 25; ++row) out += screen_.Row(row) + "\n";
        return out;
    }

private:
    void ReadFor(int ms) {
        pollfd fd{master_, POLLIN, 0};
        while (poll(&fd, 1, ms) > 0) {
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) return;
            output_.append(buffer, static_cast<size_t>(n));
            screen_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
            ms = 0;
        }
    }

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    termios before_{};
    TerminalScreen screen_;
    std::string output_;
};

TEST(OrderFormInATerminal, AsksTakesTypedAnswersAndPrints) {
    TempDir dir;
    dir.Write("order.frm", kForm);
    TerminalRun run(dir, {"lightgreen"});
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.WaitFor("║ Is printer ready and on line?   ║")) << run.Shown();
    EXPECT_TRUE(run.WaitFor("╔═════════════════════════════════╗")) << run.Shown();
    EXPECT_TRUE(run.ModesChanged()) << "raw mode while it runs";
    EXPECT_TRUE(run.screen().onAlternateScreen());
    run.Type("y");
    ASSERT_TRUE(run.WaitFor("Please type your name:")) << run.Shown();
    run.Type("Ada Byro");
    run.Type("\x7f");  // Backspace, as terminals send it
    run.Type("on\r");
    ASSERT_TRUE(run.WaitFor("What is the first line of your address?")) << run.Shown();
    run.Type("12 Loom Street");
    ASSERT_TRUE(run.WaitFor("║ 12 Loom Street")) << "typed text shows in the field\n" << run.Shown();
    run.Type("\r");
    ASSERT_TRUE(run.WaitFor("What is the second line of your address?")) << run.Shown();
    // Arrow keys type nothing; Esc ends an answer like Enter.
    run.Type("\x1b[D\x1b[A");
    run.Type("Cr\xc3\xa9py");  // é is a character of code page 437
    run.Type("\r");
    ASSERT_TRUE(run.WaitFor("Do you have a third address line?")) << run.Shown();
    run.Type("\r");
    ASSERT_TRUE(run.WaitFor("Do you have a fourth address line?")) << run.Shown();
    run.Type("\x1b");
    ASSERT_TRUE(run.WaitFor("Please type your area code and phone number:")) << run.Shown();
    // A paste longer than the keyboard's queue: the field takes its first
    // 44 characters, and the Enter after them still arrives.
    run.Type(std::string(100, '7') + "\r");
    const int status = run.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // é is beyond the characters the input line takes (32 to 128).
    EXPECT_EQ(dir.Read("printed.txt"),
              "ACME ORDER FORM\r\nOne widget\r\n\r\n\r\n\r\n\r\n"
              "          Send to:\r\n          Ada Byron\r\n          12 Loom Street\r\n"
              "          Crpy\r\n          Phone: " + std::string(44, '7') + "\r\n");
    EXPECT_TRUE(run.ModesAsBefore());
    EXPECT_FALSE(run.screen().onAlternateScreen());
    EXPECT_TRUE(run.screen().cursorVisible());
}

// However it is ended, the terminal is given back as it was.
TEST(OrderFormInATerminal, SignalsGiveTheTerminalBack) {
    struct Case {
        const char* what;
        void (*end)(TerminalRun&);
        int signal;  // the signal the program dies of; 0: it exits with status 0
    };
    const Case cases[] = {
        {"SIGTERM", [](TerminalRun& r) { kill(r.pid(), SIGTERM); }, 0},
        {"SIGHUP", [](TerminalRun& r) { kill(r.pid(), SIGHUP); }, 0},
        {"Ctrl+C", [](TerminalRun& r) { r.Type("\x03"); }, 0},
        {"Ctrl+\\", [](TerminalRun& r) { r.Type("\x1c"); }, SIGQUIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("order.frm", kForm);
        TerminalRun run(dir, {});
        ASSERT_TRUE(run.started());
        ASSERT_TRUE(run.WaitFor("Is printer ready and on line?")) << run.Shown();
        run.Type("y");
        ASSERT_TRUE(run.WaitFor("Please type your name:")) << run.Shown();
        EXPECT_TRUE(run.ModesChanged());
        c.end(run);
        const int status = run.WaitForEnd();
        if (c.signal) {
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), c.signal);
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        EXPECT_TRUE(run.ModesAsBefore());
        EXPECT_FALSE(run.screen().onAlternateScreen());
        EXPECT_TRUE(run.screen().cursorVisible());
        EXPECT_EQ(dir.Read("printed.txt"), "");
    }
}

// Ctrl+Z in a shell: the terminal is the shell's again while the program is
// stopped, and the program's (drawn anew) when it goes on.
TEST(OrderFormInATerminal, CtrlZGivesTheTerminalBackWhileStopped) {
    TempDir dir;
    dir.Write("order.frm", kForm);
    TerminalRun run(dir, {}, true);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.WaitFor("Is printer ready and on line?")) << run.Shown();
    const size_t drawn = run.output().size();
    run.Type("\x1a");
    // The alternate screen given up, then taken again and drawn anew.
    const size_t left = run.WaitForOutput("\x1b[?1049l", drawn);
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(run.WaitForOutput("\x1b[?1049h", left), std::string::npos);
    ASSERT_TRUE(run.WaitFor("Is printer ready and on line?")) << run.Shown();
    run.Type("n");
    const int status = run.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), kJobStopped | kModesBackWhileStopped | kJobEndedWell | kModesBackAfter);
    EXPECT_TRUE(run.ModesAsBefore());
}

// The processor time a process has used so far, in seconds (0 when it
// cannot be read).
double ProcessorSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command's name, which ends at the last ')':
    // state is the first, user and system time the 12th and 13th.
    std::istringstream rest(text.substr(text.rfind(')') + 1));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int n = 1; n <= 13 && rest >> field; ++n) {
        if (n == 12) user = std::stoull(field);
        if (n == 13) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A question that waits for the viewer waits for the terminal's input: it
// takes a small part of a processor, never a whole one.
TEST(OrderFormInATerminal, AWaitingQuestionCostsNextToNothing) {
    TempDir dir;
    dir.Write("order.frm", kForm);
    TerminalRun run(dir, {});
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.WaitFor("Is printer ready and on line?")) << run.Shown();
    const auto start = std::chrono::steady_clock::now();
    const double before = ProcessorSeconds(run.pid());
    run.Watch(2000);
    const double used = ProcessorSeconds(run.pid()) - before;
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(used, waited / 4) << used << " s of processor time in " << waited << " s of waiting";
    run.Type("n");
    const int status = run.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(OrderFormInATerminal, WithoutATerminalItSaysSo) {
    TempDir dir;
    RunOptions options;
    options.workDir = dir.path();
    RunResult r = RunProgram(BinPath("orderform"), {"--terminal"}, options);
    EXPECT_EQ(r.exitCode, 69);
    EXPECT_EQ(r.err, "orderform: no terminal to run in: standard input and output are not a terminal\n");
    RunResult player = RunProgram(BinPath("kalder"), {"--terminal"}, options);
    EXPECT_EQ(player.exitCode, 64);
    EXPECT_EQ(player.err, "kalder: option '--terminal' is only for programs of the text screen\n");
}

}  // namespace
