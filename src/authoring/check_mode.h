// kalder --check [CONFIG]: the presentation walked without being shown, and
// what would not work reported one finding a line, "FILE:LINE: message", as
// compilers report, so that editors can jump to each.
#pragma once

#include <string>
#include <vector>

// Exit statuses of the authoring modes (as sysexits.h names them).
inline constexpr int kCheckClean = 0;
inline constexpr int kUsageStatus = 64;     // a wrong command line
inline constexpr int kFindingsStatus = 65;  // the presentation has faults
inline constexpr int kNoInputStatus = 66;   // the screen list cannot be read
inline constexpr int kCannotWriteStatus = 73;

// `args` are the words after "--check". Findings go to standard output, a
// closing count to standard error. Returns kCheckClean, kFindingsStatus,
// kNoInputStatus or kUsageStatus.
int RunCheck(const std::vector<std::string>& args);
