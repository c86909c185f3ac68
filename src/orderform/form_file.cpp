/*
 * Peek looks at the next byte and fetches a new block when the buffer is used up; ReadLine takes
 * bytes by advancing pos_.
 */
#include "orderform/form_file.h"

#include <unistd.h>

#include <cerrno>

#include "machine/machine.h"

namespace {

constexpr int kLineFeed = 10;
constexpr int kCarriageReturn = 13;
constexpr int kEndOfText = 26;

}  // namespace

// Leaves pos_ alone, so repeated calls see the same byte; -1 cannot clash with a byte, which is 0
// to 255.
int FormReader::Peek() {
    if (ended_) return -1;
    if (pos_ == count_ && !Refill()) return -1;
    if (buffer_[pos_] == kEndOfText) {
        ended_ = true;
        return -1;
    }
    return buffer_[pos_];
}

bool FormReader::Refill() {
    pos_ = 0;
    count_ = 0;
    for (;;) {
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ended_ = true;
            return false;
        }
        count_ = static_cast<size_t>(got);
        return true;
    }
}

std::string FormReader::ReadLine() {
    std::string line;
    for (int c = Peek(); c >= 0 && c != kCarriageReturn && c != kLineFeed; c = Peek()) {
        if (line.size() < kFormLineLength) line += static_cast<char>(c);
        ++pos_;
        // A line of millions of bytes must not freeze the program.
        MachineKeepAlive();
    }
    // CR LF is one line end: "A", CR, LF, CR, LF gives "A", then "". Peek refills between the two,
    // so a pair split across blocks still counts once.
    if (Peek() == kCarriageReturn) {
        ++pos_;
        if (Peek() == kLineFeed) ++pos_;
    } else if (Peek() == kLineFeed) {
        ++pos_;
    }
    return line;
}
