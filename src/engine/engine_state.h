// The screen engine's program-wide state: the one screen reader and the
// interpreter's globals. Each group is a plain struct with its defaults so a
// test (or a fresh run) can start from a clean state with EngineReset.
//
// CurrentColor, BarColor and BarTextColor live in Display(); NumberError,
// AutoMode, StopSearch and StatusAllowed in Shared() (services/state.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The reader takes screen files in blocks of this size; BufferPos counts
// 1..kReadBlockSize, and kReadBlockSize itself means "used up".
inline constexpr int kReadBlockSize = 16384;
inline constexpr size_t kScreenLineLimit = 100;
// What ScreenLine holds when no command is to run: two blanks, so that the
// command letter and a sub-letter read as blanks and nothing matches.
inline constexpr const char* kEmptyLine = "  ";
inline constexpr size_t kFileNameLimit = 60;
inline constexpr size_t kFontNameLimit = 8;
inline constexpr size_t kTypedAnswerLimit = 120;
inline constexpr size_t kHotspotLimit = 50;
inline constexpr size_t kHotspotTargetLimit = 12;
inline constexpr size_t kExpectedAnswerLimit = 80;
// Return points of nested "I" includes. A file that includes itself stops
// nesting here instead of running forever.
inline constexpr int kIncludeDepth = 16;

// Members that stand for the old program's own variables keep its
// capitalised names; the ones this implementation adds are lower camel case.
struct ScreenReader {
    int file = -1;                  // open file descriptor, -1 when none
    std::vector<uint8_t> ReadBuffer;  // kReadBlockSize bytes while BufferHeld
    bool BufferHeld = false;
    int BufferPos = kReadBlockSize;   // 1-based index of the last byte consumed
    int32_t BytesLeft = 0;            // bytes of the file not yet consumed
    bool Scrambled = false;
    bool Replay = false;              // "l" loop: consume without counting or refilling

    int64_t fileSize = 0;
    // The byte consumed last, so that the line feed of a CR LF pair is told
    // apart from a line feed that ends a line on its own.
    uint8_t lastByte = 0;
    // A lone line feed ended the last line and waits to be consumed, as
    // the line feed of a CR LF pair would.
    bool lineFeedPending = false;
    // While Replay is on: the BufferPos at which the "l" line that started
    // the replay ended. A replay that passes it without meeting that "l"
    // line again has lost its loop and simply reads on.
    int replayEnd = kReadBlockSize;
};

// One place the viewer can choose: a pointer rectangle (Key 0) or a key.
struct Hotspot {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // corners, inclusive
    std::string Target;                     // at most kHotspotTargetLimit characters
    uint8_t Key = 0;
};

// Where an including file goes on after its "I" line.
struct ReturnPoint {
    std::string ReturnFileName;
    int32_t SavedBytesLeft = 0;
};

struct EngineState {
    std::string ScreenLine;           // at most kScreenLineLimit characters
    int LinePos = 2;                  // 1-based scan position of NextNumber
    std::array<int16_t, 9> CommandArgs{};  // 1..8 used
    std::string ScreenFileName;       // at most kFileNameLimit characters

    std::array<ReturnPoint, kIncludeDepth> returnPoints{};
    int returnDepth = 0;              // return points in use
    bool includePending = false;      // "I" ended the current file early

    bool JumpRequested = false;
    uint8_t LineThickness = 1;
    std::string FontName = "DEFAULT";
    // The kit holds the font FontName (also true for "DEFAULT").
    bool FontLoaded = false;
    uint8_t LineHeight = 10;          // line distance of multi-line text
    std::array<Hotspot, kHotspotLimit> HotspotTable{};  // entries 0..HotspotCount-1
    uint8_t HotspotCount = 0;
    bool PointerHidden = true;
    bool KeepScreen = false;
    bool SkipFinalWait = false;
    bool QuietExit = false;
    int16_t LoopCount = 0;            // -200 marks an endless loop
    bool LiveTextPrintable = true;
    bool AnswerAsked = false;
    uint8_t PictureStatus = 0;        // 0 shown, 1 cannot open, 2 bad file
    std::string TypedAnswer;          // at most kTypedAnswerLimit characters
};

ScreenReader& Reader();
EngineState& Engine();

struct MachineOptions;
// The layers up to this one as at program start: ServicesReset, any screen
// file closed, the reader and the engine back to their defaults.
void EngineReset(const MachineOptions& options);

// Assigns `text` to `target`, cut silently to `limit` characters.
void SetText(std::string& target, std::string_view text, size_t limit);
