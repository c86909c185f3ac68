/*
 * Puts shell scripts named lpstat and lp into a temporary folder and that folder at the front of
 * PATH, so code that runs these commands by name meets the scripts. The lp script leaves numbered
 * files behind, which Job, JobArguments and Jobs read back. PATH belongs to the whole process, so
 * objects that overlap must be destroyed in reverse order.
 */
#include "support/print_system.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace {

void WriteScript(const TempDir& dir, const std::string& name, const std::string& body) {
    dir.Write(name, "#!/bin/sh\n" + body);
    chmod(dir.File(name).c_str(), 0755);
}

// Prints `text` from a script, whatever it holds.
std::string PrintsVerbatim(const std::string& text) { return "cat <<'ANSWER'\n" + text + "\nANSWER\n"; }

}  // namespace

PrintSystemStandIn::PrintSystemStandIn(const std::string& defaultAnswer, const std::string& queueAnswer,
                                       bool withLp) {
    WriteScript(dir_, "lpstat",
                "if [ \"$1\" = -d ]; then\n" + PrintsVerbatim(defaultAnswer) + "else\n" +
                    PrintsVerbatim(queueAnswer) + "fi\n");
    // The arguments are written first, and the input goes to a .part file that is renamed when
    // complete. A job file that exists therefore has its whole content and its arguments beside
    // it.
    if (withLp) {
        // Each job in a file of its own, numbered in the order they came.
        WriteScript(dir_, "lp",
                    "dir=$(dirname \"$0\")\n"
                    "n=1; while [ -e \"$dir/job$n\" ]; do n=$((n+1)); done\n"
                    "printf '%s\\n' \"$@\" > \"$dir/args$n\"\n"
                    "cat > \"$dir/job$n.part\" && mv \"$dir/job$n.part\" \"$dir/job$n\"\n");
    }
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "/usr/bin:/bin";
    // The old folders stay behind the new one, because the scripts themselves need cat, dirname
    // and mv.
    setenv("PATH", (dir_.path() + ":" + oldPath_).c_str(), 1);
}

PrintSystemStandIn::PrintSystemStandIn()
    : PrintSystemStandIn("system default destination: desk",
                         "printer desk is idle.  enabled since Tue 15 Dec 2026 09:00:00 AM UTC") {}

PrintSystemStandIn::~PrintSystemStandIn() { setenv("PATH", oldPath_.c_str(), 1); }

void PrintSystemStandIn::LpstatScript(const std::string& body) const { WriteScript(dir_, "lpstat", body); }

std::string PrintSystemStandIn::Job(int n) const { return dir_.Read("job" + std::to_string(n)); }

std::string PrintSystemStandIn::JobArguments(int n) const { return dir_.Read("args" + std::to_string(n)); }

// Counts job1, job2 and so on up to the first number missing; a job still being received has only
// its .part file and is not counted.
int PrintSystemStandIn::Jobs() const {
    int n = 0;
    while (std::filesystem::exists(dir_.File("job" + std::to_string(n + 1)))) ++n;
    return n;
}
