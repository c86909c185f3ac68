// What every program does first: read the host options that come before its
// own arguments, answer --help and --version, build the emulated PC and
// attach the right host (a window, or the headless runner).
//
//   int main(int argc, char** argv) {
//       ProgramSetup setup = SetUpProgram(argc, argv, kKalderInfo);
//       if (setup.endStatus) return *setup.endStatus;
//       return RunProgram([&] { return RunPlayer(setup.args); }, CloseRequested);
//   }
//
// setup.args are the DOS-style arguments. The host lives in `setup`, so it
// is torn down when main returns, after the program has ended.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/scaling.h"
#include "machine/machine.h"

// An option of the program's own ("--seed N"), taken among the host
// options and handed to the program at the front of its arguments.
struct ProgramOption {
    const char* name;   // "--seed"
    const char* value;  // name of the value in the help ("N"), or nullptr for a flag
    const char* help;
};

struct ProgramInfo {
    const char* name;        // "kalder"
    const char* arguments;   // "[CONFIG | SCREEN] [GOTO-SCREEN]"
    const char* summary;     // one paragraph: what the program does and its arguments
    // The program's own keys for --help, lines of "  KEYS  what they do"
    // (the window's keys follow them), or nullptr.
    const char* keys = nullptr;
    // Jobs the program does from the command line without a window, for
    // --help: lines of "  OPTION ARGS  what it does", or nullptr.
    const char* tasks = nullptr;
    std::span<const ProgramOption> ownOptions = {};
    // The program works on the 80 x 25 text screen only, so it may also run
    // in a terminal (--terminal).
    bool textScreen = false;
};

struct HostOptions {
    bool headless = false;
    std::string script;      // --script FILE
    MachineOptions machine;  // --adapter, --no-mouse, --printer, --tone-log
    bool squarePixels = false;   // --square-pixels
    Scaling scaling = Scaling::Sharp;  // --scaling, --integer-scale
    bool fullscreen = false;     // --fullscreen
    bool terminal = false;       // --terminal
};

struct ProgramSetup {
    HostOptions options;
    std::vector<std::string> args;   // the program's own arguments, as typed
    std::unique_ptr<Host> host;
    // The program draws on the screen of the player that started it.
    bool attached = false;
    // Set when the program is to end at once with this status, before any
    // work: after --help or --version (0), a wrong option or script (64), or
    // no window to open (69). main returns it.
    std::optional<int> endStatus;
};

// Parses the options (endStatus 0 after --help or --version, 64 after a
// wrong option with a one-line error on standard error), resets the machine
// with them and attaches the host: the headless runner with --headless, the
// terminal with --terminal (text-screen programs only), else a window. A
// program started by a headless player (KALDER_HEADLESS=1) runs headless
// unless told --terminal. When no window can be opened (no display), or no
// terminal, it says so in one line on standard error and sets endStatus 69.
//
// A program started by the player (the environment names the player's
// screen, hosts/attached) is attached to the player's screen instead, and
// its whole command line is its own: it came from a presentation, which
// chooses no host options. When the player's screen fails the checks, the
// program says so in one line and goes on as if started alone.
ProgramSetup SetUpProgram(int argc, char** argv, const ProgramInfo& info);

// Runs `body`, the program's work, which returns the exit status. When the
// viewer closes the window or SIGTERM, SIGINT or SIGHUP arrives, the work
// unwinds to here and `onClose` ends the program as a quit would; an
// abandoned headless run ends with its own status. Either way the machine's
// files are closed before this returns the status for main.
int RunProgram(const std::function<int()>& body, void (*onClose)());

// Runs `work`, a job done from the command line, on a machine that shows
// nothing and takes no input, however long it takes; returns its status.
// No signal handler is installed: a signal ends the job at once.
int RunWithoutWindow(const ProgramInfo& info, const std::function<int()>& work);

// Parsing alone, for tests: false with `error` set on a wrong option. The
// program's own options, with their values, come first in `args`.
bool ParseHostOptions(const std::vector<std::string>& words, HostOptions& options,
                      std::vector<std::string>& args, std::string& error, bool& help, bool& version,
                      std::span<const ProgramOption> ownOptions = {});
