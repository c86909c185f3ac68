// The DOS text reader behind the printouts: line ends of both kinds, the
// end of the text, cut lines, and line ends that straddle the buffer.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/dos_text_reader.h"
#include "support/temp_dir.h"

namespace {

// Every line `text` gives until the reader is at its end.
std::vector<std::string> Lines(const std::string& text, LineEnds ends, size_t limit = 200) {
    const TempDir dir;
    dir.Write("t.txt", text);
    const int fd = open(dir.File("t.txt").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    DosTextReader reader(fd, ends);
    std::vector<std::string> lines;
    while (!reader.AtEnd()) lines.push_back(reader.ReadLine(limit));
    // Once ended, the text stays ended: a further line is empty.
    EXPECT_EQ(reader.ReadLine(limit), "");
    close(fd);
    return lines;
}

using Got = std::vector<std::string>;

TEST(DosTextReader, LineEndsOfBothKinds) {
    struct Case {
        const char* name;
        std::string text;
        Got crOnly;
        Got crOrLf;
    };
    const Case cases[] = {
        {"CR LF", "ab\r\ncd\r\n", {"ab", "cd"}, {"ab", "cd"}},
        {"CR alone", "ab\rcd", {"ab", "cd"}, {"ab", "cd"}},
        {"LF alone", "ab\ncd\n", {"ab\ncd\n"}, {"ab", "cd"}},
        {"LF CR is two ends with LF", "ab\n\rcd", {"ab\n", "cd"}, {"ab", "", "cd"}},
        {"CR CR is an empty line", "ab\r\r\ncd", {"ab", "", "cd"}, {"ab", "", "cd"}},
        {"no last line end", "ab", {"ab"}, {"ab"}},
        {"Ctrl-Z ends the text", "ab\r\ncd\x1a" "ef\r\n", {"ab", "cd"}, {"ab", "cd"}},
        {"Ctrl-Z first", "\x1a" "ab", {}, {}},
        {"empty file", "", {}, {}},
        {"NUL is a character", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}, {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, LineEnds::kCarriageReturn), c.crOnly) << c.name;
        EXPECT_EQ(Lines(c.text, LineEnds::kCarriageReturnOrLineFeed), c.crOrLf) << c.name;
    }
}

TEST(DosTextReader, ALongLineIsCutAndItsRestSkipped) {
    const std::string text = std::string(100000, 'x') + "\r\nnext\r\n";
    EXPECT_EQ(Lines(text, LineEnds::kCarriageReturn, 80), (Got{std::string(80, 'x'), "next"}));
}

// The buffer holds 4096 bytes: a CR LF split across two fills is still one
// line end, and a Ctrl-Z in the second fill still ends the text.
TEST(DosTextReader, LineEndsAcrossTheBufferBoundary) {
    for (size_t before : {4094u, 4095u, 4096u, 4097u}) {
        const std::string first(before, 'a');
        const std::string text = first + "\r\nb\r\n\x1a" "c";
        EXPECT_EQ(Lines(text, LineEnds::kCarriageReturn, 8192), (Got{first, "b"})) << before;
    }
}

}  // namespace
