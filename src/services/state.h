// The program-wide state of the display and input layer, and the few shared
// values that every layer above reads or writes. Each group is one plain
// struct with its defaults, so a test can start from a clean state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct DisplayState {
    uint8_t VideoMode = 3;
    int16_t MouseButtons = 0;
    int16_t PointerX = 0, PointerY = 0;
    int16_t HalfWidth = 0, HalfHeight = 0;
    bool NarrowScreen = false;
    uint8_t RomLineHeight = 10;
    int16_t CurrentColor = 15;
    uint8_t BarColor = 15, BarTextColor = 0;
    bool PointerShown = false;
    bool ArrowDrawn = false;
    std::array<uint8_t, 192> ArrowSave{};
    int16_t ArrowX = 0, ArrowY = 0;
    uint8_t ArrowCols = 11, ArrowRows = 15;
    uint8_t SavePage = 1;
    bool SavePageReady = false;
    bool RamWarningShown = false;
    std::array<int16_t, 16> EgaPalette{};
    std::array<uint8_t, 768> SavedDacs{};
    int16_t JustifyX = 0, JustifyY = 0;
    uint8_t consoleAttr = 7;  // attribute of console writes: light grey on black
};

// KeyCode and EventKind values.
inline constexpr uint8_t kNoKey = 255;       // KeyCode: no event
inline constexpr uint8_t kEnterKey = 13;     // KeyCode of Enter and of a left click
inline constexpr uint8_t kEscKey = 27;       // KeyCode of Esc and of a right click
inline constexpr uint8_t kNoEvent = 0;       // EventKind
inline constexpr uint8_t kOrdinaryKey = 1;   // EventKind: KeyCode is a character
inline constexpr uint8_t kExtendedKey = 2;   // EventKind: KeyCode is a scan code

struct EventState {
    uint8_t KeyCode = kNoKey;
    uint8_t EventKind = kNoEvent;
    bool AcceptFlag = false;
    bool CancelFlag = false;
    bool MiddleFlag = false;
};

// Values that several layers read and write across subsystem lines.
struct SharedState {
    int16_t NumberError = 0;     // last number conversion, program start or mode change status
    bool StopSearch = false;     // a search across screens should stop
    bool StatusAllowed = true;   // the status line may be shown
    bool AutoMode = false;       // the automatic demonstration runs
    std::string InputText;       // the input box's text, at most 80 characters
};

DisplayState& Display();
EventState& Events();
SharedState& Shared();

struct MachineOptions;
// The layers up to this one as at program start: GfxReset, these states
// back to their defaults, then InitServices.
void ServicesReset(const MachineOptions& options);
