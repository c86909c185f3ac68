#include <unistd.h>

#include <string>

#include "engine/engine_state.h"
#include "engine/screen.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "services/events.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "shell/commands.h"
#include "shell/screen_number.h"
#include "shell/shell_state.h"

namespace {

constexpr size_t kGotoDigits = 5;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;

// As the screen reader opens it: blanks at the end of the name do not count.
bool CanOpen(const std::string& name) {
    size_t end = name.find_last_not_of(' ');
    if (end == std::string::npos) return false;
    int64_t size = 0;
    int fd = OpenRegularFile(FindDosFile(name.substr(0, end + 1)), size);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// The next key, keyboard only. An extended key comes as 0 and its scan
// code, which is dropped with it: PgDn's code is that of "Q" and must not
// leave the prompt.
uint8_t NextKey() {
    uint8_t key = ReadKey();
    if (key != 0) return key;
    ReadKey();
    return 0;
}

}  // namespace

void GotoCommand() {
    ShellState& s = Shell();
    std::string& name = Engine().ScreenFileName;
    SetText(name, s.gotoScreenName, kFileNameLimit);
    // An author's index of screen numbers, when there is one.
    if (CanOpen(name)) ShowScreen("");
    const std::string prompt =
        Display().NarrowScreen ? "Type number: " : "Type a number, then press [Enter]: ";
    std::string number;
    FlushInput();
    StatusMessage(prompt);
    for (uint8_t key = 0; key != kEnter;) {
        StatusMessage(prompt + number);
        key = NextKey();
        if (key == kEsc || key == 'Q') {
            ClearStatus();
            return;
        }
        if (key >= '0' && key <= '9' && number.size() < kGotoDigits) number.push_back(static_cast<char>(key));
        if (key == kBackspace && !number.empty()) number.pop_back();
    }
    ClearStatus();
    int64_t value = 0;
    if (ParseWholeNumber(number, value)) s.CurrentScreen = ClampToScreenList(value);
    FlushInput();
}
