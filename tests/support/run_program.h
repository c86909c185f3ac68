// Starting the project's programs from tests: an argument vector (never a
// shell), a working folder, captured output and exit status, and a timeout
// after which the program is killed.
#pragma once

#include <string>
#include <vector>

struct RunOptions {
    std::string workDir;                // "" for the test's own folder
    bool closeStdin = false;            // else standard input is /dev/null or `input`
    std::string input;                  // written to standard input when not empty
    std::vector<std::string> env;       // "NAME=value" added to (or replacing in) the environment
    std::vector<std::string> unsetEnv;  // names removed from the environment
    int timeoutMs = 60000;
};

struct RunResult {
    bool started = false;   // false: the program could not be started (see err)
    int exitCode = -1;      // the exit status, or -1 when killed by a signal
    int signal = 0;         // the signal that ended it, if any
    bool timedOut = false;  // killed after RunOptions::timeoutMs
    // The processor time the program itself used (not its children): work
    // measured this way does not grow when other processes load the machine.
    long long cpuMs = 0;
    std::string out, err;
};

// The path of a program built by this project ("kalder", "puzzle", ...).
std::string BinPath(const std::string& name);

// Runs `program` (a path) with `args` (without argv[0]) and waits for it.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});
