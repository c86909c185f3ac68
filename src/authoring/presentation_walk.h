// A presentation read without being shown: the screen list, every screen
// file that the list, the Goto index, hotspots, jumps, typed answers and
// includes lead to, and what each line of them names. The files are read
// through the screen engine's own reader and by its command table, so the
// walk takes the same lines for commands, the same numbers and the same
// names as the player, and finds files the way the player does.
//
// The walk runs in the presentation's folder, as the player does; a machine
// and a host must be attached (the reader lets the host breathe, and
// pictures are tried on the display).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Something in the presentation that would not work as written, at a line
// of a file, as compilers report: "FILE:LINE: message".
struct Finding {
    std::string file;
    int line = 1;
    std::string message;
};

enum class LinkKind { Hotspot, KeyHotspot, Jump, Answer };

// A way from one screen to another, with the target as the player takes it
// (cut to the length the player keeps).
struct ScreenLink {
    LinkKind kind = LinkKind::Jump;
    std::string target;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Hotspot: the rectangle, corners inclusive
    uint8_t key = 0;                          // KeyHotspot: the key as the player compares it
    std::string expected;                     // Answer: the text the answer must hold
    bool counts = true;  // false for a hotspot beyond the 50 the player keeps
};

// One screen file, walked once however often it is named.
struct ScreenFileFacts {
    std::string path;                      // as found, relative to the folder
    std::vector<ScreenLink> links;         // in the order of its lines
    struct Include {
        std::string name;
        size_t linksBefore = 0;  // links of this file's lines before the "I" line
    };
    std::vector<Include> includes;         // the "I" lines, in order
    std::vector<std::string> liveText;     // Live Text file names, as written
    std::vector<std::string> programs;     // command texts of the programs it starts
};

struct PresentationFacts {
    std::string listFile;                  // the configuration file, "" for a single screen
    std::vector<std::string> screenList;   // the names the player shows, in order
    std::string gotoScreen;                // the Goto index when it exists, else ""
    std::vector<Finding> findings;         // in the order the walk met them
    std::map<std::string, ScreenFileFacts> files;  // by FileKey

    // The walked screen file that `name` leads to, or nullptr (a program, a
    // picture, "STOP" or a name that finds no file).
    const ScreenFileFacts* FileFor(const std::string& name) const;
    // The links of the screen `name` with those of the files it includes
    // in the place of their "I" lines, in the order the player meets them.
    std::vector<ScreenLink> LinksOf(const std::string& name) const;
};

// Walks the presentation the player would play with `argument` (a
// configuration file, "" for "kalder.cfg", or a single screen file) and the
// Goto index `gotoScreen`. Returns false, with nothing walked, when the
// screen list itself cannot be read; `why` then says why.
bool WalkPresentation(const std::string& argument, const std::string& gotoScreen, PresentationFacts& facts,
                      std::string& why);

// The key of the screen file `name` leads to: its resolved path, or "" when
// it names no readable screen file.
std::string FileKey(const std::string& name);
