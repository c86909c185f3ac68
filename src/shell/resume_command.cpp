#include <cstdio>
#include <string>

#include "machine/dos_files.h"
#include "machine/regular_file.h"
#include "shell/commands.h"
#include "shell/screen_number.h"
#include "shell/shell_state.h"

namespace {

constexpr size_t kResumeLineLimit = 100;

// The first line, cut to its first 100 characters; false when the file is
// missing or no regular file.
bool ReadFirstLine(const std::string& path, std::string& line) {
    FILE* f = OpenRegularFileStream(FindDosFile(path));
    if (!f) return false;
    line.clear();
    for (int c; line.size() < kResumeLineLimit && (c = std::fgetc(f)) != EOF && c != '\n' && c != '\r';) {
        line.push_back(static_cast<char>(c));
    }
    std::fclose(f);
    return true;
}

}  // namespace

void ResumeCommand() {
    std::string line;
    if (!ReadFirstLine("resume", line)) return;
    int64_t number = 0;
    Shell().CurrentScreen = ParseWholeNumber(line, number) ? ClampToScreenList(number) : 1;
}
