// How the authoring tools report: one line on standard error, then the
// exit status (64 for wrong usage, 1 for a file that could not be used).
#pragma once

#include <cstdio>
#include <string>

inline int ToolUsageError(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s (try --help)\n", program, message.c_str());
    return 64;
}

inline int ToolFailure(const char* program, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    return 1;
}
