/*
 * Checks how command-line words become options, first through ParseHostOptions alone and then
 * through SetUpProgram as a program's main would call it. The parser tests run in this process
 * from tables of words, comparing the options, the arguments left over, the error text and the two
 * flags. The setup tests go through a child process: StartProgram builds an argv, calls
 * SetUpProgram and prints what came back along with the state of Pc(), and the parent judges the
 * exit status and the captured output. Those printed lines are therefore a small protocol between
 * StartProgram and the tests that search for them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "child_run.h"
#include "hosts/headless/headless_host.h"
#include "hosts/host_setup.h"
#include "machine/machine.h"
#include "machine/version.h"
#include "support/temp_dir.h"

namespace {

using Words = std::vector<std::string>;

// One accepted command line. The words leave out the program's name, which SetUpProgram receives
// in argv but the parser does not.
struct GoodCase {
    const char* label;
    Words words;
    Words args;
    // Expected options; fields not named keep their defaults.
    HostOptions expected;
};

// Starts from the defaults, so a case names just the fields its words should change and any other
// changed field that is compared shows up as a failure. The plain function pointer takes lambdas
// without captures.
HostOptions With(void (*set)(HostOptions&)) {
    HostOptions o;
    set(o);
    return o;
}

// Compares field by field with EXPECT, so one run reports each difference in a case. A new field
// in HostOptions needs a line here, or a wrong value in it passes unnoticed.
void ExpectSameOptions(const HostOptions& got, const HostOptions& want, const char* label) {
    SCOPED_TRACE(label);
    EXPECT_EQ(got.headless, want.headless);
    EXPECT_EQ(got.script, want.script);
    EXPECT_EQ(got.machine.adapter, want.machine.adapter);
    EXPECT_EQ(got.machine.mouse, want.machine.mouse);
    EXPECT_EQ(got.machine.printer, want.machine.printer);
    EXPECT_EQ(got.machine.toneLog, want.machine.toneLog);
    EXPECT_EQ(got.machine.programTimeoutMs, want.machine.programTimeoutMs);
    EXPECT_EQ(got.squarePixels, want.squarePixels);
    EXPECT_EQ(got.scaling, want.scaling);
    EXPECT_EQ(got.fullscreen, want.fullscreen);
}

TEST(ParseHostOptions, AcceptsOptionsBeforeTheProgramsArguments) {
    // Parsing stops at the first word that is not an option. With "--no-mouse", "-x", "--headless"
    // the mouse goes off, "-x" ends the options, and "--headless" is handed on as an argument, so
    // headless stays false. The case where the last scaling wins expects plain defaults, which
    // holds because sharp is the default scaling.
    const GoodCase cases[] = {
        {"nothing", {}, {}, HostOptions{}},
        {"arguments only", {"show.cfg", "goto"}, {"show.cfg", "goto"}, HostOptions{}},
        {"headless run", {"--headless", "--script", "s.txt", "a.scr"}, {"a.scr"},
         With([](HostOptions& o) { o.headless = true; o.script = "s.txt"; })},
        {"a script alone means headless", {"--script=s.txt"}, {},
         With([](HostOptions& o) { o.headless = true; o.script = "s.txt"; })},
        {"adapter and no mouse", {"--adapter", "ega", "--no-mouse", "x.scr"}, {"x.scr"},
         With([](HostOptions& o) { o.machine.adapter = AdapterKind::Ega; o.machine.mouse = false; })},
        {"value after =", {"--adapter=hercules"}, {},
         With([](HostOptions& o) { o.machine.adapter = AdapterKind::Hercules; })},
        {"printer pipe and tone log", {"--printer", "|lpr -P office", "--tone-log", "t.log"}, {},
         With([](HostOptions& o) { o.machine.printer = "|lpr -P office"; o.machine.toneLog = "t.log"; })},
        {"window options", {"--square-pixels", "--integer-scale", "--fullscreen"}, {},
         With([](HostOptions& o) { o.squarePixels = o.fullscreen = true; o.scaling = Scaling::Integer; })},
        {"scaling by name", {"--scaling", "nearest"}, {}, With([](HostOptions& o) { o.scaling = Scaling::Nearest; })},
        {"the last scaling wins", {"--integer-scale", "--scaling=sharp"}, {}, HostOptions{}},
        {"integer by name", {"--scaling=integer"}, {}, With([](HostOptions& o) { o.scaling = Scaling::Integer; })},
        // DOS arguments look like options to nobody but DOS programs.
        {"a DOS switch ends the options", {"/X", "--headless"}, {"/X", "--headless"}, HostOptions{}},
        {"a single dash ends them too", {"--no-mouse", "-x", "--headless"}, {"-x", "--headless"},
         With([](HostOptions& o) { o.machine.mouse = false; })},
        {"-- ends them and is dropped", {"--", "--headless"}, {"--headless"}, HostOptions{}},
        {"a value may start with dashes", {"--printer", "--odd-name", "a"}, {"a"},
         With([](HostOptions& o) { o.machine.printer = "--odd-name"; })},
        {"a program timeout in seconds", {"--program-timeout", "5"}, {},
         With([](HostOptions& o) { o.machine.programTimeoutMs = 5000; })},
        {"the longest program timeout", {"--program-timeout=86400"}, {},
         With([](HostOptions& o) { o.machine.programTimeoutMs = 86400000; })},
    };
    for (const GoodCase& c : cases) {
        HostOptions options;
        Words args;
        std::string error;
        // Both start as true so that the checks below prove the parser clears them; starting from
        // false they would pass even if it left them alone.
        bool help = true, version = true;
        // A failed parse ends the whole test here, since the options and arguments of that case
        // would mean nothing.
        ASSERT_TRUE(ParseHostOptions(c.words, options, args, error, help, version)) << c.label << ": " << error;
        EXPECT_FALSE(help) << c.label;
        EXPECT_FALSE(version) << c.label;
        EXPECT_EQ(args, c.args) << c.label;
        ExpectSameOptions(options, c.expected, c.label);
    }
}

// The messages are compared whole, so a change of wording must be made here too. They carry no
// program name; SetUpProgram puts "kalder: " in front when it prints them. The timeout cases stand
// on both sides of the range, 0 and 86401, and the last one is too large for 64 bits, so a number
// that overflows must be refused rather than wrapped into range.
TEST(ParseHostOptions, RejectsWrongAndIncompleteOptions) {
    const struct {
        Words words;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (try --help)"},
        {{"--headless", "--Headless"}, "unknown option '--Headless' (try --help)"},
        {{"--bogus=1", "x"}, "unknown option '--bogus' (try --help)"},
        {{"--script"}, "option '--script' needs FILE (try --help)"},
        {{"--adapter"}, "option '--adapter' needs KIND (try --help)"},
        {{"--adapter", "vga2"}, "unknown adapter 'vga2' for --adapter (svga, vga, ega, cga or hercules)"},
        {{"--adapter="}, "unknown adapter '' for --adapter (svga, vga, ega, cga or hercules)"},
        {{"--headless=yes"}, "option '--headless' takes no value (try --help)"},
        {{"--scaling", "smooth"}, "unknown scaling 'smooth' for --scaling (sharp, nearest or integer)"},
        {{"--scaling"}, "option '--scaling' needs HOW (try --help)"},
        {{"--program-timeout"}, "option '--program-timeout' needs SECONDS (try --help)"},
        {{"--program-timeout", "0"}, "--program-timeout needs whole seconds from 1 to 86400, not '0'"},
        {{"--program-timeout", "86401"}, "--program-timeout needs whole seconds from 1 to 86400, not '86401'"},
        {{"--program-timeout", "-5"}, "--program-timeout needs whole seconds from 1 to 86400, not '-5'"},
        {{"--program-timeout", "1.5"}, "--program-timeout needs whole seconds from 1 to 86400, not '1.5'"},
        {{"--program-timeout", "ten"}, "--program-timeout needs whole seconds from 1 to 86400, not 'ten'"},
        {{"--program-timeout="}, "--program-timeout needs whole seconds from 1 to 86400, not ''"},
        {{"--program-timeout", "99999999999999999999"},
         "--program-timeout needs whole seconds from 1 to 86400, not '99999999999999999999'"},
    };
    for (const auto& c : cases) {
        HostOptions options;
        Words args;
        std::string error;
        bool help = false, version = false;
        // Several cases share a first word and so a label; the error compared next tells them
        // apart.
        EXPECT_FALSE(ParseHostOptions(c.words, options, args, error, help, version)) << c.words[0];
        EXPECT_EQ(error, c.error);
    }
}

// A program's own options may stand among the host's; they reach the
// program first in its arguments, as name and value, in their order.
TEST(ParseHostOptions, TheProgramsOwnOptionsComeFirstInItsArguments) {
    // The second member names the value, as the message "needs N" below shows; a null pointer
    // there marks an option that takes no value.
    const ProgramOption own[] = {{"--seed", "N", "a seed"}, {"--quiet", nullptr, "no noise"}};
    const struct {
        Words words;
        // In the second case "--seed=7" is split into "--seed" and "7", "--" is dropped, and the
        // last "--seed" passes through as an ordinary word, so its missing value is no error. In
        // the third, "pic.pcx" has already ended the options and the rest keeps its place.
        Words args;
    } good[] = {
        {{"--headless", "--seed", "7", "--no-mouse", "pic.pcx"}, {"--seed", "7", "pic.pcx"}},
        {{"--seed=7", "--quiet", "--", "--seed"}, {"--seed", "7", "--quiet", "--seed"}},
        {{"pic.pcx", "--seed", "7"}, {"pic.pcx", "--seed", "7"}},
    };
    for (const auto& c : good) {
        HostOptions options;
        Words args;
        std::string error;
        bool help = false, version = false;
        ASSERT_TRUE(ParseHostOptions(c.words, options, args, error, help, version, own)) << c.words[0] << error;
        EXPECT_EQ(args, c.args) << c.words[0];
    }
    // A program's own options fail with the same messages as the host's.
    const struct {
        Words words;
        const char* error;
    } bad[] = {
        {{"--seed"}, "option '--seed' needs N (try --help)"},
        {{"--quiet=1"}, "option '--quiet' takes no value (try --help)"},
    };
    for (const auto& c : bad) {
        HostOptions options;
        Words args;
        std::string error;
        bool help = false, version = false;
        EXPECT_FALSE(ParseHostOptions(c.words, options, args, error, help, version, own)) << c.words[0];
        EXPECT_EQ(error, c.error);
    }
    HostOptions options;
    Words args;
    std::string error;
    bool help = false, version = false;
    // The same words without the list: "--seed" is unknown again, so nothing may be remembered
    // from the calls above.
    EXPECT_FALSE(ParseHostOptions({"--seed", "7"}, options, args, error, help, version)) << "not this program's";
}

TEST(ParseHostOptions, HelpAndVersionWinOverWhatFollows) {
    HostOptions options;
    Words args;
    std::string error;
    bool help = false, version = false;
    // Parsing ends at "--help", so the unknown option behind it raises no error.
    ASSERT_TRUE(ParseHostOptions({"--headless", "--help", "--bogus"}, options, args, error, help, version));
    EXPECT_TRUE(help);
    EXPECT_FALSE(version);
    // The flags are reused on purpose: help is still true from the first call and has to be
    // cleared by this one. "--adapter" lacks its value, but stands after "--version" and is not
    // looked at.
    ASSERT_TRUE(ParseHostOptions({"--version", "--adapter"}, options, args, error, help, version));
    EXPECT_FALSE(help);
    EXPECT_TRUE(version);
}

// SetUpProgram changes the whole process (signal handlers, the machine), so
// these run in a child, which ends with the status main would return.
const ProgramInfo kInfo = {"kalder", "[SCREEN]", "Shows a screen."};

// Runs the setup in a child with the given words after the program's name. The function `before`
// also runs there, ahead of SetUpProgram, so the environment it changes is that of the child and
// later tests do not see it.
ChildResult StartProgram(Words words, void (*before)() = nullptr) {
    return RunInChild([&] {
        if (before) before();
        Words all{"kalder"};
        all.insert(all.end(), words.begin(), words.end());
        // The pointers lead into the strings of `all`, so they are taken after the last insertion;
        // growing the vector later could move the strings. The closing null is not counted in
        // argc, as with main.
        std::vector<char*> argv;
        for (std::string& w : all) argv.push_back(w.data());
        argv.push_back(nullptr);
        ProgramSetup setup = SetUpProgram(static_cast<int>(all.size()), argv.data(), kInfo);
        if (setup.endStatus) {
            // _exit does not flush stdio, so without this the help text or message could be lost
            // before the parent reads it.
            std::fflush(nullptr);
            _exit(*setup.endStatus);
        }
        // Reached only if setup lets the program go on, which makes "args:" the sign of that for
        // the parent.
        std::printf("args:");
        for (const std::string& a : setup.args) std::printf(" %s", a.c_str());
        // The cast gives null for another kind of host. Comparing the pointers shows that the
        // machine holds the very host that setup returned.
        std::printf("\nheadless host: %s\nattached: %s\nprinter: %s\nheadless machine: %s\n",
                    dynamic_cast<HeadlessHost*>(setup.host.get()) ? "yes" : "no",
                    Pc().host == setup.host.get() ? "yes" : "no", Pc().options.printer.c_str(),
                    Pc().options.headless ? "yes" : "no");
    });
}

TEST(SetUpProgram, HelpListsUsageAndEveryOption) {
    ChildResult r = StartProgram({"--help", "x.scr"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // rfind from position 0 can match only at the start, so this asks whether the output begins
    // with the text.
    EXPECT_EQ(r.out.rfind("Usage: kalder [OPTIONS] [SCREEN]\n\nShows a screen.\n", 0), 0u) << r.out;
    for (const char* option : {"--headless", "--script FILE", "--adapter KIND", "--no-mouse", "--printer DEST",
                               "--tone-log FILE", "--program-timeout SECONDS", "--square-pixels", "--scaling HOW", "--integer-scale",
                               "--fullscreen", "--help", "--version", "Alt+Enter, F11", "Ctrl+F5, PrtSc"}) {
        // The line break, two spaces and the trailing space tie each entry to the start of its own
        // help line; a mention inside a description does not count.
        EXPECT_NE(r.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    EXPECT_NE(r.out.find("\nKeys in the window:\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("args:"), std::string::npos) << "the program went on after --help";
}

TEST(SetUpProgram, VersionIsOneLine) {
    ChildResult r = StartProgram({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, std::string("kalder ") + kKalderVersion + "\n");
}

TEST(SetUpProgram, WrongOptionEndsWithStatus64AndOneLine) {
    ChildResult r = StartProgram({"--nope", "x.scr"});
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_EQ(r.err, "kalder: unknown option '--nope' (try --help)\n");
    EXPECT_EQ(r.out, "");
}

TEST(SetUpProgram, MalformedScriptEndsWithStatus64NamingTheLine) {
    TempDir dir;
    dir.Write("s.txt", "key a\n# fine\nkey Entr\n");
    ChildResult r = StartProgram({"--headless", "--script", dir.File("s.txt")});
    EXPECT_EQ(r.exitCode, 64);
    EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Entr"), std::string::npos) << r.err;

    // A script that cannot be found ends with the same status as a malformed one, and the message
    // names the file.
    ChildResult missing = StartProgram({"--script", dir.File("absent.txt")});
    EXPECT_EQ(missing.exitCode, 64);
    EXPECT_NE(missing.err.find("absent.txt"), std::string::npos) << missing.err;
}

TEST(SetUpProgram, HeadlessHostIsAttachedAndArgumentsPassOn) {
    ChildResult r = StartProgram({"--headless", "--adapter", "cga", "show.cfg", "/q"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("args: show.cfg /q\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("headless host: yes\nattached: yes\n"), std::string::npos) << r.out;
    // The machine knows, so that the programs it starts are told.
    EXPECT_NE(r.out.find("headless machine: yes\n"), std::string::npos) << r.out;
    TempDir dir;
    dir.Write("s.txt", "key x\n");
    // Here no "--headless" is given; the script alone must make the machine headless as well as
    // the host.
    ChildResult script = StartProgram({"--script", dir.File("s.txt")});
    EXPECT_NE(script.out.find("headless machine: yes\n"), std::string::npos) << script.out << script.err;
}

// Without --headless the program wants a window; falling back to a
// headless run would only wait out its ten seconds in silence.
TEST(SetUpProgram, NoDisplayEndsWithStatus69AndSaysHowToRunHeadless) {
    ChildResult r = StartProgram({"x.scr"}, [] {
        // SDL_VIDEODRIVER goes too, because it could select a driver that needs no display, and
        // setup would then succeed.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    });
    EXPECT_EQ(r.exitCode, 69) << r.out;
    EXPECT_EQ(r.out, "") << "the program went on without a window";
    EXPECT_EQ(r.err.rfind("kalder: no window can be opened: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("run 'kalder --headless' to play without one\n"), std::string::npos) << r.err;
    // A single line break means that the reason and the advice share one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A program that a headless player started (a companion in a test run)
// runs headless too, whether or not a display is there; any other value of
// the variable changes nothing.
TEST(SetUpProgram, StartedByAHeadlessPlayerItRunsHeadless) {
    ChildResult r = StartProgram({"x.scr"}, [] {
        setenv("KALDER_HEADLESS", "1", 1);
        // With DISPLAY set, the headless host cannot be put down to a missing display variable.
        setenv("DISPLAY", ":99999", 1);
    });
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("args: x.scr\nheadless host: yes\nattached: yes\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("headless machine: yes\n"), std::string::npos) << r.out;
    // The variable is set but not to "1", so the program wants its window and ends with 69, there
    // being no display.
    ChildResult other = StartProgram({"x.scr"}, [] {
        setenv("KALDER_HEADLESS", "0", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    });
    EXPECT_EQ(other.exitCode, 69) << other.out;
}

TEST(SetUpProgram, PrinterComesFromTheEnvironmentUnlessGiven) {
    auto setPrinter = [] { setenv("KALDER_PRINTER", "/tmp/from-env.prn", 1); };
    ChildResult fromEnv = StartProgram({"--headless"}, setPrinter);
    EXPECT_NE(fromEnv.out.find("printer: /tmp/from-env.prn\n"), std::string::npos) << fromEnv.out << fromEnv.err;
    // The variable is set in this run as well, so "|cat" shows that the option wins over it.
    ChildResult given = StartProgram({"--headless", "--printer", "|cat"}, setPrinter);
    EXPECT_NE(given.out.find("printer: |cat\n"), std::string::npos) << given.out << given.err;
}

// Writing to a pipe without a reader raises SIGPIPE, which by default kills the process. After
// SetUpProgram the write must instead return -1 with EPIPE, so that the program can deal with a
// printer pipe that closes early.
TEST(SetUpProgram, BrokenPipeIsAnErrorNotTheEnd) {
    ChildResult r = RunInChild([] {
        char name[] = "kalder";
        char headless[] = "--headless";
        char* argv[] = {name, headless, nullptr};
        ProgramSetup setup = SetUpProgram(2, argv, kInfo);
        int fds[2];
        if (pipe(fds) != 0) std::exit(10);
        // With the read end closed no reader is left, so the write below must fail.
        close(fds[0]);
        const ssize_t n = write(fds[1], "x", 1);
        std::printf("write %zd errno %s\n", n, errno == EPIPE ? "EPIPE" : "other");
    });
    EXPECT_EQ(r.exitCode, 0) << "killed by the broken pipe";
    EXPECT_EQ(r.out, "write -1 errno EPIPE\n");
}

}  // namespace
