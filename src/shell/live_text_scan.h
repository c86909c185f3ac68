// Find's scan of a Live Text file: the lines that hold a phrase, as the
// Live Text window's own search sees them, so that a window opened on the
// phrase always shows the hit.
//
// The text model is the window's: LF ends a line (a CR stays in it), the
// last line ends at the end of the file with or without a final LF, a file
// that starts with D1h D3h is scrambled and its text starts after those two
// bytes, and only the first 100 characters of a line are searched.
//
// The file is read once from start to end in large blocks; the phrase is
// looked for in the block as a whole and line ends only around a hit, so
// the cost is that of reading the file. Long work: the host breathes
// between blocks, and a close or a signal ends the program from there.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct TextHit {
    int64_t lineNumber = 0;  // from 1; 0 when the scan was not asked to count
    std::string_view line;   // the searched part of the line, plain (a CR kept)
};

struct TextScanOptions {
    bool countLines = false;
    // Bytes read at a time (tests make it small to put hits across block
    // ends).
    size_t blockSize = 256 * 1024;
};

// Calls `onHit` for each line of the Live Text file `name` (a DOS name,
// found without regard to case) that holds `upperPhrase`, in order, until
// it returns false. False when the file is no regular file or cannot be
// opened; otherwise true, whether or not anything was found.
bool ScanLiveTextFile(const std::string& name, std::string_view upperPhrase,
                      const std::function<bool(const TextHit&)>& onHit, const TextScanOptions& options = {});

// True when the Live Text file `name` holds `upperPhrase`.
bool LiveTextFileHolds(const std::string& name, std::string_view upperPhrase);
