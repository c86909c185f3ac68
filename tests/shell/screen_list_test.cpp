/*
 * Checks how ReadScreenList turns a file into the names held in Shell(). ListOf writes the content
 * to a temporary file, resets the shell, reads the file and copies the names out, so the tests
 * compare plain vectors. A table covers line ends, blanks and long names; two more tests cover the
 * limit on names and a missing file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/machine.h"
#include "shell/screen_list.h"
#include "shell/shell_state.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> ListOf(const std::string& content) {
    TempDir dir;
    dir.Write("list.cfg", content);
    ShellReset(MachineOptions{});
    EXPECT_TRUE(ReadScreenList(dir.File("list.cfg")));
    std::vector<std::string> names;
    // Names sit at 1 to ScreenCount, so index 0 is skipped and a count of 0 gives an empty vector.
    for (int i = 1; i <= Shell().ScreenCount; ++i) names.push_back(Shell().ScreenList[static_cast<size_t>(i)]);
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

TEST(ScreenList, LineEndsAndBlankLines) {
    struct Case { const char* what; std::string content; Names names; };
    const Case cases[] = {
        {"CR LF", "a.scr\r\nb.scr\r\n", {"a.scr", "b.scr"}},
        {"CR alone", "a.scr\rb.scr\r", {"a.scr", "b.scr"}},
        {"LF alone", "a.scr\nb.scr\n", {"a.scr", "b.scr"}},
        {"no final line end", "a.scr\r\nb.scr", {"a.scr", "b.scr"}},
        {"blank lines skipped", "\r\na.scr\r\n\r\n\r\nb.scr\r\n\r\n", {"a.scr", "b.scr"}},
        {"CR CR is an empty line", "a.scr\r\rb.scr", {"a.scr", "b.scr"}},
        {"Ctrl-Z ends the file", "a.scr\r\nb.scr\x1A" "c.scr\r\n", {"a.scr", "b.scr"}},
        {"blanks and case kept", " A B.SCR \r\n", {" A B.SCR "}},
        {"first 12 characters", "123456789012345678901\r\nnext\r\n", {"123456789012", "next"}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ListOf(c.content), c.names) << c.what;
}

TEST(ScreenList, KeepsAtMost132Names) {
    std::string content;
    // Eight names more than the list keeps: s133.scr to s140.scr must be dropped while the read
    // still succeeds, which ListOf expects.
    for (int i = 1; i <= 140; ++i) content += "s" + std::to_string(i) + ".scr\r\n";
    Names names = ListOf(content);
    ASSERT_EQ(names.size(), 132u);
    EXPECT_EQ(names.front(), "s1.scr");
    EXPECT_EQ(names.back(), "s132.scr");
}

TEST(ScreenList, AMissingFileCannotBeUsed) {
    ShellReset(MachineOptions{});
    EXPECT_FALSE(ReadScreenList("/nonexistent/kalder.cfg"));
    EXPECT_EQ(Shell().ScreenCount, 0);
}
