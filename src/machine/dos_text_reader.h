// A DOS text file read forwards through a small fixed buffer, so that a
// printout of any size takes the same memory. Ctrl-Z or the end of the file
// ends the text, and so does a read error; once ended it stays ended.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Which bytes end a line. A CR always does, and a LF right after it belongs
// to that line end. Whether a LF alone ends a line too depends on the
// reader: the order form takes forms written on Linux line by line, while
// the Live Text printout keeps a lone LF as a character of the line.
enum class LineEnds { kCarriageReturn, kCarriageReturnOrLineFeed };

class DosTextReader {
public:
    DosTextReader(int fd, LineEnds ends) : fd_(fd), ends_(ends) {}

    // The next byte, or -1 when the text has ended.
    int Peek();
    void Skip() { ++pos_; }
    bool AtEnd() { return Peek() < 0; }

    // The next line without its line end, cut to `limit` bytes (the rest of
    // a longer line is skipped); an empty line once the text has ended.
    std::string ReadLine(size_t limit);

private:
    bool Refill();
    bool EndsLine(int c) const;

    int fd_;
    LineEnds ends_;
    std::array<uint8_t, 4096> buffer_{};
    size_t pos_ = 0;
    size_t count_ = 0;
    bool ended_ = false;
};
