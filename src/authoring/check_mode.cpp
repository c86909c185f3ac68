#include "authoring/check_mode.h"

#include <cstdio>

#include "authoring/presentation_walk.h"
#include "authoring/quiet_player.h"
#include "machine/cp437.h"
#include "machine/machine.h"
#include "shell/shell_state.h"

int RunCheck(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "kalder: --check takes one configuration or screen file at most\n");
        return kUsageStatus;
    }
    QuietHost host;
    StartQuietPlayer(host);
    host.StartScreen(false);
    PresentationFacts facts;
    std::string why;
    const bool walked = WalkPresentation(args.empty() ? "" : args[0], Shell().gotoScreenName, facts, why);
    MachineShutdown();
    if (!walked) {
        std::fprintf(stderr, "kalder: %s\n", why.c_str());
        return kNoInputStatus;
    }
    // What the messages quote comes from the presentation's files, in code
    // page 437; a terminal gets it as UTF-8, control bytes as the PC's
    // glyphs, so that no byte of a file can steer the terminal.
    for (const Finding& f : facts.findings) {
        std::printf("%s:%d: %s\n", f.file.c_str(), f.line, Cp437ToUtf8(f.message).c_str());
    }
    std::fflush(stdout);
    std::fprintf(stderr, "kalder: %zu screen file%s checked, %zu finding%s\n", facts.files.size(),
                 facts.files.size() == 1 ? "" : "s", facts.findings.size(), facts.findings.size() == 1 ? "" : "s");
    return facts.findings.empty() ? kCheckClean : kFindingsStatus;
}
