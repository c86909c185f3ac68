// Running the player headless in a fixture folder and reading its snapshots.
#pragma once

#include <string>
#include <vector>

#include "support/png_read.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

// A screen file that fills the whole 640 x 350 screen with `color`.
inline std::string FillScreen(int color) {
    return "O" + std::to_string(color) + "\r\nRF0 0 639 349\r\n";
}

// Runs kalder in `dir` with the script text (written to "script.txt") and
// the options and arguments given; `env` adds "NAME=value" entries to its
// environment.
inline RunResult RunPlayer(const TempDir& dir, const std::string& script, std::vector<std::string> args,
                           std::vector<std::string> options = {}, std::vector<std::string> env = {}) {
    dir.Write("script.txt", script);
    std::vector<std::string> argv = {"--headless", "--script", dir.File("script.txt")};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), args.begin(), args.end());
    RunOptions run;
    run.workDir = dir.path();
    run.timeoutMs = 30000;
    run.env = std::move(env);
    return RunProgram(BinPath("kalder"), argv, run);
}

inline PngImage Snapshot(const TempDir& dir, const std::string& name) {
    PngImage image;
    std::string error;
    if (!ReadIndexedPng(dir.File(name), image, error)) ADD_FAILURE() << name << ": " << error;
    return image;
}
