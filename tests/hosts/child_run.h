// Runs a piece of a test in a forked child with its standard output and
// error captured: for code that ends the process (option errors, --help,
// the headless host giving up).
#pragma once

#include <functional>
#include <string>

struct ChildResult {
    int exitCode = -1;   // -1 when the child died of a signal
    std::string out, err;
};

// `body` runs in the child; returning from it exits with status 0.
ChildResult RunInChild(const std::function<void()>& body);
