// What Find looks at and how it compares, shared by the menu bar's Find
// and `kalder --find`, so that the list printed is what Find would show.
#pragma once

#include <string_view>

// Entries Find passes over: a name longer than four characters whose last
// four are ".EXE", ".BAT", ".COM" or ".PCX" in any case (a program or a
// picture). A ".GIF" entry is searched like a screen file.
bool FindSkipsEntry(std::string_view entry);

// A screen line whose first two characters are "tv", exactly: a Live Text
// window. Find scans the file it shows, named on the line after it.
bool IsLiveTextCommand(std::string_view line);

// A screen line holding `upperPhrase` once upper-cased; an empty line counts
// as a single blank.
bool ScreenLineHolds(std::string_view line, std::string_view upperPhrase);

// The search's progress at `screen` of `count`, in whole percent, halves
// rounded up: 33 at screen 1 of 3.
int FindPercent(int screen, int count);
