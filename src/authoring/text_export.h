// A Live Text file as plain UTF-8 text for people who read it outside the
// player: a scrambled file unscrambled (its two marker bytes dropped), the
// text ended by Ctrl-Z or the file's end, each CR, CR LF or lone LF a line
// end (LF), control bytes other than tabs left out as the window leaves
// them out, and every other byte converted from code page 437.
#pragma once

#include <string>
#include <string_view>

// Converts the Live Text file `name` (found as the window finds it) into a
// new file at `path`, written through a temporary file and a rename. False
// with `error` set when the file cannot be read or written.
bool ExportLiveText(const std::string& name, const std::string& path, std::string& error);

// The conversion of one stretch of a file, for tests and for the export:
// feed the bytes in order; `state` carries what a stretch leaves open.
struct LiveTextConversion {
    bool scrambled = false;
    bool ended = false;           // Ctrl-Z was met
    bool afterCarriageReturn = false;
    long long position = 0;       // bytes fed so far
};
// Appends the UTF-8 text of `bytes` to `out`.
void ConvertLiveText(std::string_view bytes, LiveTextConversion& state, std::string& out);
