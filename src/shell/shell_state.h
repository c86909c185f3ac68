// The presentation's position: the screen list read from the configuration
// file and the screen being shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMaxScreens = 132;
inline constexpr size_t kScreenNameLength = 12;

struct ShellState {
    // 1-based, as the viewer counts screens; entry 0 is unused.
    std::array<std::string, kMaxScreens + 1> ScreenList{};
    uint8_t ScreenCount = 0;
    uint8_t CurrentScreen = 0;
    int16_t MenuChoice = 3;
    std::string gotoScreenName = "goto";  // shown behind the Goto prompt
    bool presentationRunning = false;     // the resume file is due at the end
};

ShellState& Shell();
struct MachineOptions;
// The whole player as at program start: EngineReset, then the
// presentation's position back to its defaults.
void ShellReset(const MachineOptions& options);
