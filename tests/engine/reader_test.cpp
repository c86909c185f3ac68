// The screen file reader: line ends of every origin, long lines, block
// boundaries, byte-exact accounting, giving the buffer back, scrambled and
// missing files, and DOS names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/scramble_file.h"
#include "engine_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ReaderTest : public EngineTest {};

TEST_F(ReaderTest, LineEndsOfDosLinuxAndOldMacFilesReadAlike) {
    const Lines expected = {"C10 10 5", "", "L1 2 3 4", "last"};
    const struct {
        const char* name;
        std::string content;
    } files[] = {
        {"crlf.scr", "C10 10 5\r\n\r\nL1 2 3 4\r\nlast"},
        {"lf.scr", "C10 10 5\n\nL1 2 3 4\nlast"},
        {"cr.scr", "C10 10 5\r\rL1 2 3 4\rlast"},
        {"mixed.scr", "C10 10 5\r\n\nL1 2 3 4\rlast"},
    };
    for (const auto& f : files) {
        Write(f.name, f.content);
        EXPECT_EQ(ReadAllLines(f.name), expected) << f.name;
        EXPECT_EQ(Reader().BytesLeft, 0) << f.name;
    }
}

TEST_F(ReaderTest, TheLineFeedOfAFinalCrLfIsReadAsOneEmptyLine) {
    // Every byte is consumed by some read: after the last carriage return
    // the line feed is still there, and reading it gives an empty line
    // (which does nothing as a command).
    Write("crlf.scr", "P1 1\r\nP2 2\r\n");
    EXPECT_EQ(ReadAllLines("crlf.scr"), (Lines{"P1 1", "P2 2", ""}));
    // A lone line feed is left for the next read in the same way, so a
    // Linux file reads like its DOS twin.
    Write("lf.scr", "P1 1\nP2 2\n");
    EXPECT_EQ(ReadAllLines("lf.scr"), (Lines{"P1 1", "P2 2", ""}));
    Write("cr.scr", "P1 1\rP2 2\r");
    EXPECT_EQ(ReadAllLines("cr.scr"), (Lines{"P1 1", "P2 2"}));
}

TEST_F(ReaderTest, LongLinesKeepTheirFirstHundredCharacters) {
    std::string longLine;
    for (int i = 0; i < 150; ++i) longLine += static_cast<char>('0' + i % 10);
    Write("long.scr", longLine + "\r\nP1 1");
    Lines lines = ReadAllLines("long.scr");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], longLine.substr(0, 100));
    EXPECT_EQ(lines[1], "P1 1");
}

// Lines of distinct content, long enough to span several 16 384-byte blocks.
std::string ManyLines(int count, const char* ending, Lines& lines) {
    std::string content;
    for (int i = 0; i < count; ++i) {
        std::string line = "P" + std::to_string(i) + " " + std::string(static_cast<size_t>(i % 37), 'x');
        lines.push_back(line);
        content += line + ending;
    }
    return content;
}

TEST_F(ReaderTest, FilesLongerThanOneBlockReadWhole) {
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        Lines expected;
        std::string content = ManyLines(2500, ending, expected);
        ASSERT_GT(content.size(), 3u * kReadBlockSize);
        if (std::string(ending) != "\r") expected.push_back("");  // the final line feed
        Write("big.scr", content);
        EXPECT_EQ(ReadAllLines("big.scr"), expected);
    }
}

// Lines of every length around the 100-character limit and the block size,
// each starting with its own number so that a line read from the wrong
// place shows.
TEST_F(ReaderTest, LinesOfAnyLengthKeepTheirFirstHundredCharactersAcrossBlocks) {
    const size_t lengths[] = {0, 1, 99, 100, 101, 255, 256, 257, 511, 16383, 16384, 16385, 20000, 3};
    for (const char* ending : {"\r\n", "\n", "\r"}) {
        std::string content;
        Lines expected;
        for (size_t n = 0; n < std::size(lengths); ++n) {
            std::string line = std::to_string(n) + std::string(lengths[n], static_cast<char>('a' + n));
            expected.push_back(line.substr(0, 100));
            content += line;
            if (n + 1 < std::size(lengths)) content += ending;
        }
        Write("long.scr", content);
        EXPECT_EQ(ReadAllLines("long.scr"), expected) << "ending " << (ending[0] == '\n' ? "LF" : ending[1] ? "CR LF" : "CR");
    }
}

TEST_F(ReaderTest, ACrLfPairSplitByABlockBoundaryEndsOneLine) {
    // The carriage return is the block's last byte, its line feed the next
    // block's first.
    std::string first(kReadBlockSize - 1, 'a');
    first[0] = ' ';
    Write("split.scr", first + "\r\nZ");
    Lines lines = ReadAllLines("split.scr");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Z");
}

TEST_F(ReaderTest, BytesLeftCountsEveryByte) {
    Write("a.scr", "P1 1\r\nL2\n\nX");
    Engine().ScreenFileName = "a.scr";
    OpenScreenFile();
    // The line feed of a CR LF pair, and a lone line feed that ends a line,
    // are consumed with the next line.
    const int32_t after[] = {6, 3, 2, 0};
    for (int32_t left : after) {
        ReadScreenLine();
        EXPECT_EQ(Reader().BytesLeft, left);
    }
    CloseScreenFile();
}

// Reads the whole file, giving the buffer back and taking it again after
// each line for which `releaseAfter(count of lines read)` holds. Stops after
// `maxLines`, so that a release that makes the reader go round in circles
// fails instead of hanging.
template <typename ReleaseAfter>
Lines ReadReleasing(const char* name, size_t maxLines, ReleaseAfter releaseAfter) {
    Engine().ScreenFileName = name;
    OpenScreenFile();
    Lines lines;
    if (releaseAfter(size_t{0})) {
        ReleaseReadBuffer();
        RestoreReadBuffer();
    }
    while (Reader().BytesLeft > 0 && lines.size() < maxLines) {
        ReadScreenLine();
        lines.push_back(Engine().ScreenLine);
        if (releaseAfter(lines.size())) {
            ReleaseReadBuffer();
            EXPECT_FALSE(Reader().BufferHeld);
            RestoreReadBuffer();
        }
    }
    CloseScreenFile();
    return lines;
}

TEST_F(ReaderTest, ReleasingTheBufferNeverChangesWhatIsReadNext) {
    for (const char* ending : {"\r\n", "\n"}) {
        const char* endingName = ending[0] == '\r' ? "CR LF" : "LF";
        Lines expected;
        std::string content = ManyLines(1200, ending, expected);
        // Lengthen the first line so that a line end starts at the last
        // byte of the first block: the line feed left for the next read is
        // then the first byte of the next block (CR LF), or the last byte of
        // this one (LF).
        const size_t blockEnd = static_cast<size_t>(kReadBlockSize) - 1;
        const size_t pad = blockEnd - content.rfind(ending[0], blockEnd);
        content.insert(expected[0].size(), pad, 'y');
        expected[0].append(pad, 'y');
        ASSERT_EQ(content[blockEnd], ending[0]);
        expected.push_back("");  // the final line feed
        Write("big.scr", content);

        // After every line in one read: each place in the file, each time
        // just after a refill.
        ASSERT_EQ(ReadReleasing("big.scr", expected.size() + 1, [](size_t) { return true; }), expected)
            << "released after every line, " << endingName << " line ends";

        // Once per read, with the buffer as the reads left it: at the start,
        // at the end, every hundredth line, and at each line whose end lies
        // within 100 bytes of a block boundary.
        std::vector<size_t> points = {0, 1, 2, expected.size() - 2, expected.size() - 1};
        for (size_t k = 100; k < expected.size(); k += 100) points.push_back(k);
        size_t offset = 0;
        for (size_t line = 0; line + 1 < expected.size(); ++line) {
            offset += expected[line].size() + std::char_traits<char>::length(ending);
            const size_t toBoundary = offset % kReadBlockSize;
            if (offset > 100 && (toBoundary <= 100 || toBoundary >= kReadBlockSize - 100)) points.push_back(line + 1);
        }
        for (size_t k : points) {
            ASSERT_EQ(ReadReleasing("big.scr", expected.size() + 1, [k](size_t read) { return read == k; }), expected)
                << "released after line " << k << " of a file with " << endingName << " line ends";
        }
    }
}

TEST_F(ReaderTest, ResyncReaderKeepsThePlace) {
    Write("a.scr", "P1 1\r\nP2 2\r\nP3 3\r\n");
    Engine().ScreenFileName = "a.scr";
    OpenScreenFile();
    ReadScreenLine();
    ResyncReader();
    ReadScreenLine();
    EXPECT_EQ(Engine().ScreenLine, "P2 2");
    ReadScreenLine();
    EXPECT_EQ(Engine().ScreenLine, "P3 3");
    CloseScreenFile();
}

TEST_F(ReaderTest, ReopeningAtASavedPlaceContinuesWithTheNextLine) {
    // What the return from an include does: open the file again, put back
    // the bytes left, resynchronise. The line feed of the CR LF that ended
    // the last line read must not make an extra empty line.
    Write("a.scr", "P1 1\r\nP2 2\r\nP3 3\r\n");
    Engine().ScreenFileName = "a.scr";
    OpenScreenFile();
    ReadScreenLine();
    int32_t saved = Reader().BytesLeft;
    CloseScreenFile();
    OpenScreenFile();
    Reader().BytesLeft = saved;
    ResyncReader();
    ReadScreenLine();
    EXPECT_EQ(Engine().ScreenLine, "P2 2");
    CloseScreenFile();
}

TEST_F(ReaderTest, ScrambledFileReadsLikeItsPlainTwin) {
    std::string plain = " scrambled screen\r\nO4\r\nJnext.scr\r\nYi\\ and more\nlast";
    std::vector<uint8_t> stored;
    std::string error;
    ASSERT_TRUE(ScrambleFileBytes({plain.begin(), plain.end()}, ScrambledKind::ScreenFile, stored, error));
    Write("plain.scr", plain);
    Write("scr.scr", std::string(stored.begin(), stored.end()));
    Lines lines = ReadAllLines("scr.scr");
    EXPECT_TRUE(Reader().Scrambled);
    EXPECT_EQ(lines, ReadAllLines("plain.scr"));
    EXPECT_EQ(lines.front(), " scrambled screen");
}

TEST_F(ReaderTest, MarkerRuleNeedsMoreThanTwoBytes) {
    Write("two.scr", "\xD1" "A");
    EXPECT_EQ(ReadAllLines("two.scr"), (Lines{"\xD1" "A"}));
    EXPECT_FALSE(Reader().Scrambled);

    Write("three.scr", "\xD1\xF2\xF2");  // scrambled " AA"
    EXPECT_EQ(ReadAllLines("three.scr"), (Lines{" AA"}));
    EXPECT_TRUE(Reader().Scrambled);
}

TEST_F(ReaderTest, FilesThatCannotBeOpenedReadAsEmpty) {
    ASSERT_EQ(mkdir("folder.scr", 0755), 0);
    for (const char* name : {"missing.scr", "folder.scr", ""}) {
        Engine().ScreenFileName = name;
        OpenScreenFile();
        EXPECT_EQ(Reader().BytesLeft, 0) << name;
        ReadScreenLine();
        EXPECT_EQ(Engine().ScreenLine, "") << name;
        CloseScreenFile();
    }
}

TEST_F(ReaderTest, DosNamesIgnoreCaseAndTrailingBlanks) {
    Write("lower.scr", "P1 1");
    EXPECT_EQ(ReadAllLines("LOWER.SCR"), (Lines{"P1 1"}));
    EXPECT_EQ(ReadAllLines("Lower.Scr  "), (Lines{"P1 1"}));
}

TEST_F(ReaderTest, OpeningStartsAFreshLine) {
    Write("a.scr", "P1 1");
    Engine().ScreenLine = "Sxx";
    Engine().AnswerAsked = true;
    Engine().ScreenFileName = "a.scr";
    OpenScreenFile();
    EXPECT_EQ(Engine().ScreenLine, "  ");
    EXPECT_FALSE(Engine().AnswerAsked);
    EXPECT_EQ(Kit().color, 15);
    CloseScreenFile();
}

}  // namespace
