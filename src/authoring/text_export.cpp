/*
 * Streams a Live Text file into a UTF-8 file one chunk at a time, so memory use does not grow with
 * the file's size. The exporter sets the scrambled flag from the first two bytes, then feeds each
 * chunk to the converter. One state object runs through all the calls, so chunks must arrive in
 * file order.
 */
#include "authoring/text_export.h"

#include <unistd.h>

#include <array>

#include "machine/cp437.h"
#include "machine/dos_files.h"
#include "machine/file_replace.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/scramble.h"

namespace {

constexpr uint8_t kCarriageReturn = 13, kLineFeed = 10, kTab = 9, kEndOfText = 26;
constexpr size_t kChunk = 64 * 1024;

}  // namespace

void ConvertLiveText(std::string_view bytes, LiveTextConversion& state, std::string& out) {
    for (char ch : bytes) {
        const long long at = state.position++;
        if (state.ended) return;
        auto b = static_cast<uint8_t>(ch);
        // The two marker bytes of a scrambled file are never shown.
        if (state.scrambled && at < 2) continue;
        // Tested before unscrambling: only a raw 26 ends the text. A scrambled byte that decodes
        // to 26 is dropped below like other control bytes.
        if (b == kEndOfText) {
            state.ended = true;
            return;
        }
        // The flag lives in the state, so a pair split between two chunks still gives one line
        // end. Bytes 13 10 10 give two: the first 10 belongs to the 13, the second stands alone.
        const bool lineFeedOfPair = b == kLineFeed && state.afterCarriageReturn;
        state.afterCarriageReturn = b == kCarriageReturn;
        if (lineFeedOfPair) continue;
        if (b == kCarriageReturn || b == kLineFeed) {
            out += '\n';
            continue;
        }
        // Line ends stay plain in a scrambled file; every other byte is
        // scrambled.
        if (state.scrambled) b = UnscrambleByte(b);
        if (b == kTab) {
            out += '\t';
        } else if (b >= 32) {
            AppendUtf8(out, Cp437ToUnicode(b));
        }
    }
}

bool ExportLiveText(const std::string& name, const std::string& path, std::string& error) {
    int64_t size = 0;
    const int fd = OpenRegularFile(FindDosFile(name), size);
    if (fd < 0) {
        error = name + ": cannot be read";
        return false;
    }
    LiveTextConversion state;
    std::array<uint8_t, 2> mark{};
    // pread leaves the file offset at 0, so the loop below still feeds the marker bytes and the
    // converter's position matches the file's. A file shorter than two bytes counts as plain.
    state.scrambled = pread(fd, mark.data(), mark.size(), 0) == 2 && mark[0] == kScrambledScreenMarker && mark[1] == kScrambledTextMarker2;
    const bool written = ReplaceFileWith(
        path,
        [&](FILE* out) {
            std::string buffer(kChunk, '\0');
            std::string text;
            for (;;) {
                const size_t got = ReadUpTo(fd, buffer.data(), buffer.size());
                if (got == 0) break;
                text.clear();
                ConvertLiveText(std::string_view(buffer.data(), got), state, text);
                if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) return false;
                // A file of gigabytes is long work.
                MachineKeepAlive();
                if (state.ended || got < buffer.size()) break;
            }
            return true;
        },
        error);
    close(fd);
    return written;
}
