// Find's scan of Live Text files: the lines holding a phrase, against a
// reference that splits the whole text into lines the simple way, for many
// block sizes so that phrases, lines and line starts fall across block
// ends; the edge cases one by one; and a close that ends a long scan.
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "machine/machine.h"
#include "machine/scramble.h"
#include "services/upper_case.h"
#include "shell/live_text_scan.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace {

struct Found {
    int64_t line;
    std::string text;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) { return out << f.line << ":" << f.text; }

std::vector<Found> Scan(const std::string& path, const std::string& phrase, size_t blockSize) {
    std::vector<Found> found;
    TextScanOptions options;
    options.countLines = true;
    options.blockSize = blockSize;
    EXPECT_TRUE(ScanLiveTextFile(
        path, UpperCase(phrase),
        [&](const TextHit& hit) {
            found.push_back({hit.lineNumber, std::string(hit.line)});
            return true;
        },
        options));
    return found;
}

std::string Scrambled(const std::string& plain) {
    std::string out = "\xD1\xD3";
    for (char c : plain) out += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    return out;
}

// The lines as the Live Text window's search sees them: LF ends a line,
// the first 100 bytes count, upper case decides.
std::vector<Found> Reference(const std::string& text, const std::string& phrase) {
    std::vector<Found> found;
    int64_t number = 1;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        const std::string line = text.substr(start, std::min<size_t>(end == std::string::npos ? std::string::npos
                                                                                               : end - start, 100));
        if (UpperCase(line).find(UpperCase(phrase)) != std::string::npos) found.push_back({number, line});
        if (end == std::string::npos) break;
        start = end + 1;
        ++number;
    }
    return found;
}

const size_t kBlockSizes[] = {1, 7, 99, 100, 101, 3000, 65536};

}  // namespace

TEST(LiveTextScan, AgreesWithTheLinesOfTheWholeTextForEveryBlockSize) {
    std::mt19937 random(7);
    const std::string words[] = {"lamp", "LAMP", "Lamp", "la", "mp", " ", "  ", "\r", "\n", "\n", "x", "\xE9"};
    TempDir dir;
    for (int round = 0; round < 60; ++round) {
        std::string text;
        const size_t length = round % 10 == 0 ? 9000 : random() % 700;
        while (text.size() < length) {
            text += words[random() % std::size(words)];
            // Long lines now and then, past the searched 100 bytes.
            if (random() % 50 == 0) text += std::string(random() % 300, 'y');
        }
        const std::string phrase = round % 3 == 0 ? "lamp" : round % 3 == 1 ? "A" : "p \r";
        const bool scrambled = round % 2 == 1;
        dir.Write("T.TXT", scrambled ? Scrambled(text) : text);
        const std::vector<Found> expected = Reference(text, phrase);
        for (size_t block : kBlockSizes) {
            ASSERT_EQ(Scan(dir.File("T.TXT"), phrase, block), expected)
                << "round " << round << ", block " << block << (scrambled ? ", scrambled" : "");
        }
    }
}

TEST(LiveTextScan, EdgeCases) {
    const std::string filler = std::string(60, 'a') + "\r\n";
    std::string across = "";
    while (across.size() < 2990) across += filler;
    across += "the lamp lit\r\n";  // "lamp" from byte 2994 on: across 3000
    std::string beyond = std::string(97, 'z') + "lamp\r\n";       // ends at byte 101
    std::string within = std::string(96, 'z') + "lamp\r\n";       // ends at byte 100
    struct Case {
        const char* what;
        std::string file;
        std::vector<Found> found;
    };
    const Case cases[] = {
        {"a phrase across the first 3000 bytes", across, {{50, "the lamp lit\r"}}},
        {"the last line without a line feed", "one\r\ntwo lamp", {{2, "two lamp"}}},
        {"the phrase in the very last byte", "one\nlamp", {{2, "lamp"}}},
        {"past the hundredth byte of a line", beyond, {}},
        {"up to the hundredth byte", within, {{1, within.substr(0, 100)}}},
        {"a line found once however often it holds it", "lamp lamp\nlamp\n", {{1, "lamp lamp"}, {2, "lamp"}}},
        {"empty lines counted", "\n\n\nlamp", {{4, "lamp"}}},
        {"a CR does not end a line", "la\rmp\rlamp", {{1, "la\rmp\rlamp"}}},
        {"an empty file", "", {}},
        {"D1 D3 alone is a scrambled empty text", "\xD1\xD3", {}},
        {"D1 without D3 is plain text", "\xD1lamp", {{1, "\xD1lamp"}}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        dir.Write("T.TXT", c.file);
        for (size_t block : kBlockSizes) EXPECT_EQ(Scan(dir.File("T.TXT"), "lamp", block), c.found) << c.what << ", block " << block;
    }
    // The marker is no part of the first line: a scrambled line holds
    // exactly 100 searched bytes after it.
    dir.Write("S.TXT", Scrambled(within));
    EXPECT_EQ(Scan(dir.File("S.TXT"), "lamp", 3000), (std::vector<Found>{{1, within.substr(0, 100)}}));
    dir.Write("S.TXT", Scrambled(beyond));
    EXPECT_TRUE(Scan(dir.File("S.TXT"), "lamp", 3000).empty());
}

TEST(LiveTextScan, FindsTheFileWithoutRegardToCaseAndOnlyRegularFiles) {
    TempDir dir;
    dir.Write("story.txt", "a lamp\n");
    EXPECT_TRUE(LiveTextFileHolds(dir.File("STORY.TXT"), "LAMP"));
    EXPECT_FALSE(LiveTextFileHolds(dir.File("STORY.TXT"), "LANTERN"));
    auto never = [](const TextHit&) { return true; };
    EXPECT_FALSE(ScanLiveTextFile(dir.File("none.txt"), "LAMP", never));
    EXPECT_FALSE(ScanLiveTextFile(dir.path(), "LAMP", never)) << "a folder";
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(ScanLiveTextFile(dir.File("fifo"), "LAMP", never)) << "a FIFO must not block";
    EXPECT_FALSE(ScanLiveTextFile("", "LAMP", never));
}

// Lines hold no line feed, so a phrase with one (as the command line can
// give) is found nowhere, though the bytes of the file hold it.
TEST(LiveTextScan, APhraseWithALineFeedIsFoundNowhere) {
    TempDir dir;
    dir.Write("T.TXT", "lamp\nlamp\n");
    for (size_t block : kBlockSizes) EXPECT_TRUE(Scan(dir.File("T.TXT"), "p\nl", block).empty()) << block;
    dir.Write("T.TXT", Scrambled("lamp\nlamp\n"));
    EXPECT_TRUE(Scan(dir.File("T.TXT"), "p\nl", 3000).empty());
}

TEST(LiveTextScan, StopsWhenAskedAndCountsOnlyWhenAsked) {
    TempDir dir;
    dir.Write("T.TXT", "lamp\nlamp\nlamp\n");
    int calls = 0;
    ScanLiveTextFile(dir.File("T.TXT"), "LAMP", [&](const TextHit& hit) {
        EXPECT_EQ(hit.lineNumber, 0);
        return ++calls < 2;
    });
    EXPECT_EQ(calls, 2);
}

namespace {

int OpenDescriptors() {
    int count = 0;
    DIR* fds = opendir("/proc/self/fd");
    while (dirent* entry = readdir(fds)) count += entry->d_name[0] != '.';
    closedir(fds);
    return count;
}

// Asks the program to end the first time long work lets it breathe.
class ClosingHost : public TestHost {
public:
    void Breathe(Machine&) override {
        ++breaths;
        MachineRequestClose();
    }
    int breaths = 0;
};

}  // namespace

TEST(LiveTextScan, AClosedWindowEndsALongScanAndTheFileIsClosed) {
    TempDir dir;
    dir.Write("BIG.TXT", std::string(4 << 20, 'x'));
    MachineReset(MachineOptions{});
    ClosingHost host;
    MachineAttachHost(&host);
    const int before = OpenDescriptors();
    // Long enough since the last breath that the first block breathes.
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    int hits = 0;
    EXPECT_THROW(ScanLiveTextFile(dir.File("BIG.TXT"), "LAMP",
                                  [&](const TextHit&) {
                                      ++hits;
                                      return true;
                                  }),
                 ProgramEnd);
    EXPECT_EQ(host.breaths, 1);
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(hits, 0);
    AttachTestHost();
    MachineReset(MachineOptions{});
}
