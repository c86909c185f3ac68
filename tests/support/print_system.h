// A print system of stand-ins: `lpstat` answers as the real one does for a
// default queue in a chosen state, `lp` records every job it is handed.
// Their folder comes first on PATH while the object lives.
#pragma once

#include <string>

#include "support/temp_dir.h"

class PrintSystemStandIn {
public:
    // `defaultAnswer` is what `lpstat -d` prints, `queueAnswer` what
    // `lpstat -p QUEUE` prints; `withLp` puts `lp` beside them.
    PrintSystemStandIn(const std::string& defaultAnswer, const std::string& queueAnswer, bool withLp = true);
    // A default queue "desk" that is idle and enabled.
    PrintSystemStandIn();
    ~PrintSystemStandIn();
    PrintSystemStandIn(const PrintSystemStandIn&) = delete;
    PrintSystemStandIn& operator=(const PrintSystemStandIn&) = delete;

    // Replaces `lpstat` by a script of its own.
    void LpstatScript(const std::string& body) const;

    // Job `n` (from 1) as `lp` received it on its standard input, and the
    // arguments it got, one a line.
    std::string Job(int n) const;
    std::string JobArguments(int n) const;
    // How many jobs `lp` was handed.
    int Jobs() const;

private:
    TempDir dir_;
    std::string oldPath_;
};
