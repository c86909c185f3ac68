// The command line of vplay, the sound file player a screen's "v" line
// starts as "VPLAY.EXE /q NAME SWITCHES".
#pragma once

#include <string>
#include <vector>

struct VplayCommand {
    bool quiet = false;   // "/q": nothing on standard output
    bool help = false;    // "--help"
    std::string file;     // the sound file's name, "" when none was given
};

// Switches are DOS style: a slash and a letter or word ("/q", "/x", "/t:5").
// "/q" (either case) is quiet; any other switch is accepted and changes
// nothing. The first word that is no switch names the sound file; a word
// with a second slash or a dot ("/home/me/bell.voc") is a path, not a
// switch.
VplayCommand ParseVplayCommand(const std::vector<std::string>& words);
