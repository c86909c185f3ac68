#include "hosts/host_setup.h"

#include <signal.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "hosts/attached/attached_host.h"
#include "hosts/headless/headless_host.h"
#include "hosts/headless/script.h"
#include "hosts/terminal/terminal_host.h"
#include "machine/adapter_kind.h"
#include "machine/program_start.h"
#include "machine/version.h"
#ifdef KALDER_WITH_SDL
#include "hosts/sdl/window_host.h"
#endif

namespace {

constexpr const char* kVersion = kKalderVersion;
constexpr int kUsageStatus = 64;
// No display to open a window on: a service the program needs is missing.
constexpr int kNoWindowStatus = 69;

struct OptionSyntax {
    const char* name;
    const char* value;  // name of the value in the help, or nullptr for a flag
    const char* help;
    // Applies the option; false with `error` set when the value is wrong.
    bool (*apply)(HostOptions& o, const std::string& value, std::string& error);
};

bool SetAdapter(HostOptions& o, const std::string& value, std::string& error) {
    std::optional<AdapterKind> kind = ParseAdapterKind(value);
    if (!kind) {
        error = "unknown adapter '" + value + "' for --adapter (svga, vga, ega, cga or hercules)";
        return false;
    }
    o.machine.adapter = *kind;
    return true;
}

bool SetScaling(HostOptions& o, const std::string& value, std::string& error) {
    static constexpr std::pair<const char*, Scaling> kNames[] = {
        {"sharp", Scaling::Sharp}, {"nearest", Scaling::Nearest}, {"integer", Scaling::Integer}};
    for (const auto& [name, scaling] : kNames) {
        if (value == name) {
            o.scaling = scaling;
            return true;
        }
    }
    error = "unknown scaling '" + value + "' for --scaling (sharp, nearest or integer)";
    return false;
}

// Whole seconds from 1 to a day: a headless run must end, and a limit of
// 0 would never give up.
bool SetProgramTimeout(HostOptions& o, const std::string& value, std::string& error) {
    constexpr unsigned long kMaxSeconds = 86400;
    char* end = nullptr;
    errno = 0;
    const unsigned long seconds = value.empty() || value[0] == '-' ? 0 : std::strtoul(value.c_str(), &end, 10);
    if (seconds == 0 || seconds > kMaxSeconds || errno != 0 || !end || *end != '\0') {
        error = "--program-timeout needs whole seconds from 1 to 86400, not '" + value + "'";
        return false;
    }
    o.machine.programTimeoutMs = static_cast<uint32_t>(seconds * 1000);
    return true;
}

constexpr const char* kTerminalOption = "--terminal";

constexpr std::array<OptionSyntax, 12> kOptions = {{
    {"--headless", nullptr, "no window: virtual time, input only from the script",
     [](HostOptions& o, const std::string&, std::string&) {
         o.headless = true;
         return true;
     }},
    {"--script", "FILE", "input script of a headless run (implies --headless)",
     [](HostOptions& o, const std::string& v, std::string&) {
         o.script = v;
         o.headless = true;
         return true;
     }},
    {"--adapter", "KIND", "display adapter: svga (default), vga, ega, cga or hercules", SetAdapter},
    {"--no-mouse", nullptr, "run as if no mouse driver were installed",
     [](HostOptions& o, const std::string&, std::string&) {
         o.machine.mouse = false;
         return true;
     }},
    {"--printer", "DEST",
     "printer output: a file appended to, or \"|command args\" (default $KALDER_PRINTER, else the system's "
     "default printer through lp)",
     [](HostOptions& o, const std::string& v, std::string&) {
         o.machine.printer = v;
         return true;
     }},
    {"--tone-log", "FILE", "write each speaker tone to FILE: hertz and milliseconds",
     [](HostOptions& o, const std::string& v, std::string&) {
         o.machine.toneLog = v;
         return true;
     }},
    {"--program-timeout", "SECONDS",
     "headless: end a program still running after SECONDS of real time (30)", SetProgramTimeout},
    {"--square-pixels", nullptr, "show mode pixels square instead of keeping the 4:3 monitor shape",
     [](HostOptions& o, const std::string&, std::string&) {
         o.squarePixels = true;
         return true;
     }},
    {"--scaling", "HOW",
     "sharp (default: even pixels at any size), nearest, or integer (every row equally high)", SetScaling},
    {"--integer-scale", nullptr, "the same as --scaling integer",
     [](HostOptions& o, const std::string&, std::string&) {
         o.scaling = Scaling::Integer;
         return true;
     }},
    {"--fullscreen", nullptr, "start in fullscreen (Alt+Enter or F11 toggles it)",
     [](HostOptions& o, const std::string&, std::string&) {
         o.fullscreen = true;
         return true;
     }},
    {kTerminalOption, nullptr, "run in this terminal instead of a window (its colours, keys and mouse)",
     [](HostOptions& o, const std::string&, std::string&) {
         o.terminal = true;
         return true;
     }},
}};

const OptionSyntax* FindOption(const std::string& name) {
    for (const OptionSyntax& o : kOptions) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

const ProgramOption* FindOwnOption(const std::string& name, std::span<const ProgramOption> own) {
    for (const ProgramOption& o : own) {
        if (name == o.name) return &o;
    }
    return nullptr;
}

// The keys the window itself answers, in every program; they never reach
// the program.
constexpr std::pair<const char*, const char*> kWindowKeys[] = {
    {"Alt+Enter, F11", "fullscreen on and off"},
    {"Ctrl+F5, PrtSc", "save the screen as a PNG in the pictures folder"},
};

void PrintUsage(const ProgramInfo& info) {
    std::printf("Usage: %s [OPTIONS] %s\n\n%s\n\nOptions (before the program's own arguments):\n", info.name,
                info.arguments, info.summary);
    for (const ProgramOption& o : info.ownOptions) {
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        std::printf("  %-25s %s\n", left.c_str(), o.help);
    }
    for (const OptionSyntax& o : kOptions) {
        if (o.name == std::string_view(kTerminalOption) && !info.textScreen) continue;
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        std::printf("  %-25s %s\n", left.c_str(), o.help);
    }
    std::printf("  %-25s %s\n", "--help", "show this help and exit");
    std::printf("  %-25s %s\n", "--version", "show the version and exit");
    if (info.tasks) std::printf("\nWithout a window:\n%s", info.tasks);
    std::printf("\nKeys in the window:\n");
    if (info.keys) std::printf("%s", info.keys);
    for (const auto& [keys, what] : kWindowKeys) std::printf("  %-18s %s\n", keys, what);
}

// A printer pipe whose reader has died must not end the player: the write
// fails instead. A handler (rather than ignoring the signal) is reset for
// the programs the player starts, so they see the usual default.
void SurviveBrokenPipes() {
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

// A signal to end is taken like the window's close button: the program
// unwinds, writes its resume file and ends with status 0. The handlers are
// reset to the defaults in the programs the player starts.
void EndOnSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int signal) { MachineNoteSignal(signal); };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Started by a headless player (a presentation's companion in a test run):
// nobody is there to see a window or answer it.
bool StartedByHeadlessPlayer() {
    const char* value = std::getenv(kHeadlessVariable);
    return value && std::strcmp(value, "1") == 0;
}

// The program ends before its work starts: `status` for main to return.
ProgramSetup EndAtOnce(ProgramSetup setup, int status) {
    setup.endStatus = status;
    return setup;
}

ProgramSetup UsageError(ProgramSetup setup, const ProgramInfo& info, const std::string& error) {
    std::fprintf(stderr, "%s: %s\n", info.name, error.c_str());
    return EndAtOnce(std::move(setup), kUsageStatus);
}

// A program started by the player: its machine takes after the player's,
// with the player's screen on it, and every word of its command line is
// its own. A headless player says so in the environment, so that what
// this program starts in turn is timed as the player's programs are.
ProgramSetup SetUpAttached(ProgramSetup setup, std::vector<std::string> words, std::unique_ptr<AttachedHost> host) {
    setup.args = std::move(words);
    SurviveBrokenPipes();
    host->AdoptOptions(setup.options.machine);
    const char* headless = std::getenv(kHeadlessVariable);
    setup.options.machine.headless = headless && std::strcmp(headless, "1") == 0;
    MachineReset(setup.options.machine);
    EndOnSignals();
    host->AdoptScreen(Pc());
    setup.host = std::move(host);
    setup.attached = true;
    MachineAttachHost(setup.host.get());
    return setup;
}

}  // namespace

bool ParseHostOptions(const std::vector<std::string>& words, HostOptions& options,
                      std::vector<std::string>& args, std::string& error, bool& help, bool& version,
                      std::span<const ProgramOption> ownOptions) {
    help = version = false;
    std::vector<std::string> own;
    size_t i = 0;
    for (; i < words.size() && words[i].rfind("--", 0) == 0; ++i) {
        const std::string& word = words[i];
        if (word == "--") {
            ++i;
            break;
        }
        if (word == "--help" || word == "--version") {
            (word == "--help" ? help : version) = true;
            return true;
        }
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const ProgramOption* mine = FindOwnOption(name, ownOptions);
        const OptionSyntax* option = FindOption(name);
        if (!mine && !option) {
            error = "unknown option '" + name + "' (try --help)";
            return false;
        }
        const char* valueName = mine ? mine->value : option->value;
        std::string value;
        if (equals != std::string::npos) {
            if (!valueName) {
                error = "option '" + name + "' takes no value (try --help)";
                return false;
            }
            value = word.substr(equals + 1);
        } else if (valueName) {
            if (i + 1 >= words.size()) {
                error = "option '" + name + "' needs " + valueName + " (try --help)";
                return false;
            }
            value = words[++i];
        }
        if (mine) {
            // The program's own, as two words (or one for a flag).
            own.push_back(name);
            if (valueName) own.push_back(value);
            continue;
        }
        if (!option->apply(options, value, error)) return false;
    }
    args = std::move(own);
    args.insert(args.end(), words.begin() + static_cast<long>(i), words.end());
    return true;
}

ProgramSetup SetUpProgram(int argc, char** argv, const ProgramInfo& info) {
    ProgramSetup setup;
    // With no destination given, printouts go where every other program's
    // do: the system's default printer.
    setup.options.machine.systemPrinter = true;
    if (const char* printer = std::getenv(kPrinterVariable)) setup.options.machine.printer = printer;
    std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    if (std::unique_ptr<AttachedHost> attached = AttachToPlayer(error)) {
        return SetUpAttached(std::move(setup), std::move(words), std::move(attached));
    }
    if (!error.empty()) std::fprintf(stderr, "%s: %s; it runs on its own\n", info.name, error.c_str());
    error.clear();
    bool help = false, version = false;
    if (!ParseHostOptions(words, setup.options, setup.args, error, help, version, info.ownOptions)) {
        return UsageError(std::move(setup), info, error);
    }
    if (help) {
        PrintUsage(info);
        return EndAtOnce(std::move(setup), 0);
    }
    if (version) {
        std::printf("%s %s\n", info.name, kVersion);
        return EndAtOnce(std::move(setup), 0);
    }
    if (setup.options.terminal && !info.textScreen) {
        return UsageError(std::move(setup), info, "option '--terminal' is only for programs of the text screen");
    }
    if (!setup.options.terminal && StartedByHeadlessPlayer()) setup.options.headless = true;
    if (setup.options.terminal && setup.options.headless) {
        return UsageError(std::move(setup), info, "--terminal and --headless exclude each other");
    }
    Script script;
    if (!setup.options.script.empty() && !LoadScript(setup.options.script, script, error)) {
        return UsageError(std::move(setup), info, error);
    }
    SurviveBrokenPipes();
    setup.options.machine.headless = setup.options.headless;
    MachineReset(setup.options.machine);
    EndOnSignals();
    if (setup.options.headless) {
        setup.host = std::make_unique<HeadlessHost>(std::move(script), info.name);
    } else if (setup.options.terminal) {
        setup.host = OpenTerminalHost(setup.options, error);
        if (!setup.host) {
            std::fprintf(stderr, "%s: no terminal to run in: %s\n", info.name, error.c_str());
            return EndAtOnce(std::move(setup), kNoWindowStatus);
        }
    } else {
#ifdef KALDER_WITH_SDL
        setup.host = OpenWindowHost(setup.options, info.name, error);
#else
        error = "this build has no window";
#endif
        if (!setup.host) {
            std::fprintf(stderr, "%s: no window can be opened: %s; run '%s --headless' to play without one\n",
                         info.name, error.c_str(), info.name);
            return EndAtOnce(std::move(setup), kNoWindowStatus);
        }
    }
    MachineAttachHost(setup.host.get());
    return setup;
}

int RunWithoutWindow(const ProgramInfo& info, const std::function<int()>& work) {
    MachineReset(MachineOptions{});
    // The headless runner with nothing to read: it never gives up on work
    // that keeps on without asking for input.
    HeadlessHost host(Script{}, info.name);
    host.SetBusyLimit(UINT64_MAX);
    MachineAttachHost(&host);
    const int status = RunProgram(work, nullptr);
    MachineAttachHost(nullptr);
    return status;
}

int RunProgram(const std::function<int()>& body, void (*onClose)()) {
    int status = 0;
    try {
        status = body();
    } catch (const ProgramEnd& end) {
        status = end.status;
        if (end.closed && onClose) onClose();
    }
    MachineShutdown();
    return status;
}
