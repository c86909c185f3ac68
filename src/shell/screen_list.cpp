#include "shell/screen_list.h"

#include <cstdio>

#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "shell/shell_state.h"

namespace {

constexpr int kCtrlZ = 26;

// Reads one line of at most 12 kept characters; false at the file's end
// before any byte of a line.
bool ReadListLine(FILE* f, std::string& name) {
    name.clear();
    int c = std::fgetc(f);
    if (c == EOF || c == kCtrlZ) return false;
    while (c != EOF && c != kCtrlZ) {
        MachineKeepAlive();  // a line may run on for gigabytes
        if (c == '\r') {
            int next = std::fgetc(f);
            if (next != '\n' && next != EOF) std::ungetc(next, f);
            return true;
        }
        if (c == '\n') return true;
        if (name.size() < kScreenNameLength) name += static_cast<char>(c);
        c = std::fgetc(f);
    }
    if (c == kCtrlZ) std::ungetc(c, f);  // the next read sees the end
    return true;
}

}  // namespace

bool ReadScreenList(const std::string& path) {
    ShellState& s = Shell();
    s.ScreenCount = 0;
    // Only a regular file: a FIFO would block and /dev/zero never ends.
    FILE* f = OpenRegularFileStream(FindDosFile(path));
    if (!f) return false;
    std::string name;
    while (s.ScreenCount < kMaxScreens && ReadListLine(f, name)) {
        if (!name.empty()) s.ScreenList[++s.ScreenCount] = name;
    }
    std::fclose(f);
    return true;
}
