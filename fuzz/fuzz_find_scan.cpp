// Arbitrary bytes as a Live Text file for Find's scan. The first byte
// chooses the block size and the phrase's length, the next bytes are the
// phrase; the rest is the file. Every hit must be a line that a plain split
// of the whole text into lines finds too, in the same order and with the
// same number and text, and none may be missing.
#include <string>
#include <vector>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_host.h"
#include "machine/scramble.h"
#include "services/upper_case.h"
#include "shell/live_text_scan.h"

namespace {

struct Line {
    int64_t number;
    std::string text;
};

// The lines holding `phrase` as the Live Text window's search sees them.
std::vector<Line> Reference(const std::string& file, const std::string& phrase) {
    const bool scrambled = file.size() >= 2 && static_cast<uint8_t>(file[0]) == 0xD1 &&
                           static_cast<uint8_t>(file[1]) == 0xD3;
    std::string text = file.substr(scrambled ? 2 : 0);
    std::vector<Line> found;
    int64_t number = 1;
    for (size_t start = 0;; ++number) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.size() > 100) line.resize(100);
        std::string plain = line;
        if (scrambled) {
            for (char& c : plain) {
                if (c != '\r') c = static_cast<char>(UnscrambleByte(static_cast<uint8_t>(c)));
            }
        }
        if (!phrase.empty() && UpperCase(plain).find(phrase) != std::string::npos) found.push_back({number, plain});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr size_t kBlockSizes[] = {1, 2, 3, 16, 99, 100, 101, 4096};
    if (size < 1) return 0;
    const size_t block = kBlockSizes[data[0] % 8];
    const size_t length = std::min<size_t>(size - 1, 1 + (data[0] >> 3) % 6);
    const std::string phrase = UpperCase(std::string(reinterpret_cast<const char*>(data + 1), length));
    const std::string file(reinterpret_cast<const char*>(data + 1 + length), size - 1 - length);

    static const std::string path = FuzzFile("text.txt");
    if (!FuzzWriteFile(path, file)) return 0;
    static FuzzHost host;
    MachineAttachHost(&host);
    host.Start();

    const std::vector<Line> expected = Reference(file, phrase);
    size_t next = 0;
    TextScanOptions options;
    options.countLines = true;
    options.blockSize = block;
    try {
        ScanLiveTextFile(
            path, phrase,
            [&](const TextHit& hit) {
                if (next >= expected.size() || hit.lineNumber != expected[next].number ||
                    hit.line != expected[next].text) {
                    __builtin_trap();
                }
                ++next;
                return true;
            },
            options);
    } catch (const ProgramEnd&) {
        return 0;  // beyond the budget: no fault
    }
    if (next != expected.size()) __builtin_trap();
    return 0;
}
