// The probe program (tests/helpers/program_probe.cpp) as a child of the
// code under test: copied into a folder under any name, it records each run
// in the file named by PROBE_OUT.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

// Copies the probe to `path` with execute permission.
inline bool InstallProbe(const std::string& path) {
    std::ifstream in(BinPath("program_probe"), std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!in || !out) return false;
    out << in.rdbuf();
    out.close();
    return chmod(path.c_str(), 0755) == 0;
}

// One finished run of the probe, as it recorded it.
struct ProbeRun {
    pid_t pid = 0;
    std::string program;  // argv[0]
    std::vector<std::string> args;
    std::vector<int> fds;
    pid_t grandchild = 0;  // with PROBE_GRANDCHILD: the child it started (-1: it could not)
    std::string headless = "(unset)";  // KALDER_HEADLESS as it saw it
    std::string attach = "(unset)";    // KALDER_ATTACH as it saw it
};

// True while the process `pid` runs: it exists and is no zombie (a zombie
// has ended and only waits to be reaped).
inline bool ProcessAlive(pid_t pid) {
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    // The state follows the command name in parentheses, which may hold
    // blanks and parentheses of its own.
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Every complete run recorded in `path`, in order.
inline std::vector<ProbeRun> ReadProbeRuns(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<ProbeRun> runs;
    ProbeRun run;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("pid ", 0) == 0) {
            run = ProbeRun{};
            run.pid = static_cast<pid_t>(std::stol(line.substr(4)));
        } else if (line.rfind("prog ", 0) == 0) {
            run.program = line.substr(5);
        } else if (line.rfind("arg ", 0) == 0) {
            run.args.push_back(line.substr(4));
        } else if (line.rfind("fd ", 0) == 0) {
            run.fds.push_back(std::stoi(line.substr(3)));
        } else if (line.rfind("grandchild ", 0) == 0) {
            run.grandchild = static_cast<pid_t>(std::stol(line.substr(11)));
        } else if (line.rfind("headless ", 0) == 0) {
            run.headless = line.substr(9);
        } else if (line.rfind("attach ", 0) == 0) {
            run.attach = line.substr(7);
        } else if (line == "end") {
            runs.push_back(run);
        }
    }
    return runs;
}
