// Arbitrary bytes as a configuration file.
#include <string>

#include "fuzz/fuzz_folder.h"
#include "fuzz/fuzz_host.h"
#include "shell/screen_list.h"
#include "shell/shell_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = FuzzFile("list.cfg");
    if (!FuzzWriteFile(path, data, size)) return 0;
    static FuzzHost host;
    MachineAttachHost(&host);
    ShellReset(MachineOptions{});
    host.Start();
    try {
        ReadScreenList(path);
    } catch (const ProgramEnd&) {
        return 0;  // a list too slow to read within the budget: no fault
    }
    if (Shell().ScreenCount > kMaxScreens) __builtin_trap();
    for (int i = 1; i <= Shell().ScreenCount; ++i) {
        const std::string& name = Shell().ScreenList[static_cast<size_t>(i)];
        if (name.empty() || name.size() > kScreenNameLength) __builtin_trap();
    }
    return 0;
}
