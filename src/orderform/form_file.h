// The order form file read as DOS text, forwards through a small buffer so
// that a form of any size is printed in the same memory. A line ends at CR
// LF, CR or LF (a form written on Linux prints line by line too); Ctrl-Z or
// the end of the file ends the text, and so does a read error: from then on
// every line read is empty.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr size_t kFormLineLength = 80;

class FormReader {
public:
    explicit FormReader(int fd) : fd_(fd) {}

    // The next line without its line end, cut to 80 characters (the rest of
    // a longer line is skipped); an empty line at the end of the text.
    std::string ReadLine();
    bool AtEnd() { return Peek() < 0; }

private:
    int Peek();
    bool Refill();

    int fd_;
    std::array<uint8_t, 4096> buffer_{};
    size_t pos_ = 0;
    size_t count_ = 0;
    bool ended_ = false;
};
