#include "shell/live_text_scan.h"

#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/scramble.h"
#include "shell/phrase_search.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;
// Of a line, the search sees this many bytes.
constexpr size_t kSearchedBytes = 100;

// The line feeds in bytes[0, size), sixteen at a time: counting lines must
// cost little beside reading them.
size_t CountLineFeeds(const uint8_t* bytes, size_t size) {
    size_t count = 0, i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8(static_cast<char>(kLineFeed));
    while (size - i >= 16) {
        // Each byte of the sum counts up to 255 matches before it is added up.
        const size_t end = i + std::min<size_t>((size - i) / 16, 255) * 16;
        __m128i sums = _mm_setzero_si128();
        for (; i < end; i += 16) {
            __m128i block;
            std::memcpy(&block, bytes + i, 16);
            sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(block, lineFeed));
        }
        const __m128i total = _mm_sad_epu8(sums, _mm_setzero_si128());
        count += static_cast<size_t>(_mm_cvtsi128_si32(total)) + static_cast<size_t>(_mm_extract_epi16(total, 4));
    }
#endif
    for (; i < size; ++i) count += bytes[i] == kLineFeed;
    return count;
}

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// The buffer holds the text from file offset `base` on: the bytes kept
// from the block before (at most the 100 before the next start and the 100
// after it) and then a fresh block.
//
// A start is looked at only while the 100 bytes from it are in the buffer
// (or the file has ended), so the searched part of its line can be cut out
// without reading further; and only when the 100 bytes before it are in the
// buffer too, so that its line's start is found by looking back no
// further. A line whose start lies further back cannot hold the phrase in
// its searched part.
class Scan {
public:
    Scan(int fd, std::string_view phrase, bool scrambled, const TextScanOptions& options)
        : fd_(fd), scrambled_(scrambled), search_(phrase, scrambled), options_(options),
          // A line never holds a line feed; in the block it would join two.
          findable_(!phrase.empty() && phrase.size() <= kSearchedBytes &&
                    phrase.find(static_cast<char>(kLineFeed)) == std::string_view::npos) {
        options_.blockSize = std::max<size_t>(options_.blockSize, 1);
        buffer_.resize(options_.blockSize + 2 * kSearchedBytes);
    }

    void Run(const std::function<bool(const TextHit&)>& onHit) {
        if (!findable_) return;
        size_t from = 0;  // the next start to look at, as a buffer index
        for (bool more = true; more;) {
            MachineKeepAliveNow();
            more = Refill(from);
            // With the file going on, starts whose searched line may run past
            // the buffer wait for the next block.
            const size_t limit = !more ? size_ : size_ > kSearchedBytes ? size_ - kSearchedBytes : 0;
            for (;;) {
                const size_t at = search_.Next(buffer_.data(), size_, from, limit);
                if (at >= limit) break;
                from = EndOfLine(at);
                size_t lineStart = 0;
                if (!LineStartNear(at, lineStart)) continue;
                if (!onHit(Hit(lineStart))) return;
            }
            from = std::max(from, limit);
        }
    }

private:
    // Keeps the 100 bytes before `from` and whatever follows it, then reads
    // a block behind them. `from` becomes the same byte's new index. False
    // when the file has ended.
    bool Refill(size_t& from) {
        const size_t keep = from > kSearchedBytes ? from - kSearchedBytes : 0;
        if (options_.countLines) CountLinesUpTo(keep);
        std::memmove(buffer_.data(), buffer_.data() + keep, size_ - keep);
        size_ -= keep;
        base_ += static_cast<int64_t>(keep);
        from -= keep;
        counted_ -= std::min(counted_, keep);
        const size_t got = ReadUpTo(fd_, buffer_.data() + size_, options_.blockSize);
        size_ += got;
        return got == options_.blockSize;
    }

    // Past the LF that ends the line holding `at`, or the end of the
    // buffer: one hit a line, and no more looking in a line already too
    // long.
    size_t EndOfLine(size_t at) const {
        const void* lf = std::memchr(buffer_.data() + at, kLineFeed, size_ - at);
        return lf ? static_cast<size_t>(static_cast<const uint8_t*>(lf) - buffer_.data()) + 1 : size_;
    }

    // The start of the line holding the phrase at `at`, when the phrase lies
    // within the line's first 100 bytes.
    bool LineStartNear(size_t at, size_t& lineStart) const {
        const size_t phraseEnd = at + search_.size();
        // A line feed here or later leaves the phrase within 100 bytes.
        const size_t back = phraseEnd > kSearchedBytes ? phraseEnd - kSearchedBytes - 1 : 0;
        for (size_t i = at; i > back; --i) {
            if (buffer_[i - 1] == kLineFeed) {
                lineStart = i;
                return true;
            }
        }
        // No line feed close enough: the line starts at the text's start, or
        // too far back.
        lineStart = 0;
        return base_ == 0 && phraseEnd <= kSearchedBytes;
    }

    TextHit Hit(size_t lineStart) {
        const size_t most = std::min(size_, lineStart + kSearchedBytes);
        const void* lf = std::memchr(buffer_.data() + lineStart, kLineFeed, most - lineStart);
        const size_t end = lf ? static_cast<size_t>(static_cast<const uint8_t*>(lf) - buffer_.data()) : most;
        line_.clear();
        for (size_t i = lineStart; i < end; ++i) line_.push_back(static_cast<char>(Plain(buffer_[i])));
        TextHit hit;
        hit.line = line_;
        if (options_.countLines) {
            CountLinesUpTo(lineStart);
            hit.lineNumber = lines_ + 1;
        }
        return hit;
    }

    // The stored byte as text, in its own case; line ends are stored plain.
    uint8_t Plain(uint8_t stored) const {
        return scrambled_ && stored != kLineFeed && stored != kCarriageReturn ? UnscrambleByte(stored) : stored;
    }

    // Line feeds before buffer index `to`, added up as the buffer moves on.
    void CountLinesUpTo(size_t to) {
        if (to <= counted_) return;
        lines_ += static_cast<int64_t>(CountLineFeeds(buffer_.data() + counted_, to - counted_));
        counted_ = to;
    }

    int fd_;
    bool scrambled_;
    PhraseSearch search_;
    TextScanOptions options_;
    bool findable_;
    std::vector<uint8_t> buffer_;
    size_t size_ = 0;    // bytes in the buffer
    int64_t base_ = 0;   // text offset of buffer_[0]
    size_t counted_ = 0; // buffer index up to which line feeds are counted
    int64_t lines_ = 0;
    std::string line_;
};

}  // namespace

bool ScanLiveTextFile(const std::string& name, std::string_view upperPhrase,
                      const std::function<bool(const TextHit&)>& onHit, const TextScanOptions& options) {
    int64_t size = 0;
    const int fd = OpenRegularFile(FindDosFile(name), size);
    if (fd < 0) return false;
    FileCloser closer(fd);
    uint8_t mark[2] = {0, 0};
    const size_t got = ReadUpTo(fd, mark, 2);
    const bool scrambled = got == 2 && mark[0] == kScrambledScreenMarker && mark[1] == kScrambledTextMarker2;
    // The text of a plain file starts at its first byte.
    if (!scrambled) lseek(fd, 0, SEEK_SET);
    Scan scan(fd, upperPhrase, scrambled, options);
    scan.Run(onHit);
    return true;
}

bool LiveTextFileHolds(const std::string& name, std::string_view upperPhrase) {
    bool found = false;
    ScanLiveTextFile(name, upperPhrase, [&](const TextHit&) {
        found = true;
        return false;
    });
    return found;
}
