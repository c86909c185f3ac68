// One screen file read line by line as the interpreter reads it, without
// carrying anything out. Internal to the presentation walk.
#pragma once

#include <string>
#include <vector>

#include "authoring/presentation_walk.h"

// A name of another screen that a line leads to. It is tried once the file
// has been read, since the reader holds one file at a time.
struct NamedScreen {
    int line = 1;
    std::string what;    // "hotspot target", "jump target", ...
    std::string name;    // as the player keeps it
    std::string written; // as the line wrote it, when the player cuts it
    bool include = false;
    bool followed = true;  // false: the player never goes there (a hotspot beyond 50)
};

// Reads the screen file `name` (which must open) with the screen reader.
// Findings about its lines go to `findings`; what it names that is not a
// screen (fonts, pictures, programs, Live Text) is tried at once; the
// screens it names come back in `named`.
void WalkScreenFile(const std::string& name, ScreenFileFacts& facts, std::vector<Finding>& findings,
                    std::vector<NamedScreen>& named);
