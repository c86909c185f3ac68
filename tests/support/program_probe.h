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
};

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
        } else if (line == "end") {
            runs.push_back(run);
        }
    }
    return runs;
}
