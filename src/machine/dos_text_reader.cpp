/*
 * Turns a descriptor's bytes into lines: ReadLine looks at each byte through Peek, which refills a
 * used-up buffer, and calls Skip only after Peek gave a byte, since pos_ must not pass count_.
 */
#include "machine/dos_text_reader.h"

#include "machine/machine.h"
#include "machine/regular_file.h"

namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kEndOfText = 26;

}  // namespace

int DosTextReader::Peek() {
    if (ended_) return -1;
    if (pos_ == count_ && !Refill()) return -1;
    if (buffer_[pos_] == kEndOfText) {
        ended_ = true;
        return -1;
    }
    return buffer_[pos_];
}

bool DosTextReader::Refill() {
    pos_ = 0;
    count_ = ReadUpTo(fd_, buffer_.data(), buffer_.size());
    if (count_ == 0) ended_ = true;
    return count_ > 0;
}

bool DosTextReader::EndsLine(int c) const {
    return c == kCarriageReturn || (c == kLineFeed && ends_ == LineEnds::kCarriageReturnOrLineFeed);
}

std::string DosTextReader::ReadLine(size_t limit) {
    std::string line;
    for (int c = Peek(); c >= 0 && !EndsLine(c); c = Peek()) {
        if (line.size() < limit) line += static_cast<char>(c);
        Skip();
        // A line of millions of bytes must not freeze the program.
        MachineKeepAlive();
    }
    const int end = Peek();
    if (end >= 0) Skip();
    // Peek refills when needed, so a CR ending one buffer still takes the LF that opens the next.
    if (end == kCarriageReturn && Peek() == kLineFeed) Skip();
    return line;
}
