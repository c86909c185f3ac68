// kalder --export DIR [CONFIG]: a presentation kept for people who archive
// old software. Every screen is drawn with nobody watching and written to
// DIR as an indexed PNG (with the pHYs chunk of its 4:3 shape), every Live
// Text file as UTF-8 text, and an index.html pages through them, each
// screen's hotspots links to the screens they lead to.
#pragma once

#include <string>
#include <vector>

// `args` are the words after "--export". Returns 0, kUsageStatus,
// kNoInputStatus or kCannotWriteStatus (check_mode.h); what went wrong is
// said on standard error.
int RunExport(const std::vector<std::string>& args);
