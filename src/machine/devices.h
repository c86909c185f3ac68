// The small devices of the emulated PC: mouse, speaker and printer port.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

struct Mouse {
    bool present = true;
    int x = 0, y = 0;        // mode pixels
    uint8_t buttons = 0;     // bit 0 left, bit 1 right, bit 2 middle
    bool cursorVisible = false;
    // The program reads how far the mouse moves, not where it is (see
    // MouseReadsMotion); hosts then move x and y by the viewer's movement.
    bool readsMotion = false;
};

inline constexpr uint8_t kLeftButton = 1;
inline constexpr uint8_t kRightButton = 2;
inline constexpr uint8_t kMiddleButton = 4;

struct Speaker {
    uint32_t hz = 0;          // 0: silent
    uint64_t startedMs = 0;   // when the current tone began
};

enum class PrinterStatus : uint8_t { Ready, OutOfPaper, NotReady };

// Where printed bytes go: a file appended to, or a program's standard input,
// or with no destination the system's default print queue.
struct PrinterPort {
    std::string destination;  // "" none, a path, or "|command args"
    bool systemQueue = false; // with no destination: the system's default queue
    bool utf8 = false;        // the open sink takes text as UTF-8
    PrinterStatus status = PrinterStatus::NotReady;
    int fd = -1;              // opened on first use
    int childPid = -1;        // for a piped destination; also its process group
    bool writing = false;     // a write is under way (still true when the program ended inside it)
};
