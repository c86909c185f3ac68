// The one record of an open Live Text window and the operations on it.
// Internal to the viewer; the tests reach in through this header.
//
// The text is read through a sliding window of kTextBufferSize bytes: when
// the top line passes index kShiftForwardAt the window moves forward by up
// to kShiftStep bytes, and when it falls below kShiftBackAt it moves back,
// so a file of any length is shown in the same small buffer.
//
// Line model: LF ends a line; CR and every other byte below 32 is never
// shown. TopIndex is either the first byte of the top line or the LF just
// before it (drawing steps over one LF there).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "livetext/live_text.h"

inline constexpr int32_t kTextBufferSize = 9000;
inline constexpr int32_t kShiftStep = 3000;
inline constexpr int32_t kShiftForwardAt = 6000;
inline constexpr int32_t kShiftBackAt = 2000;
// LastIndex while the file goes on past the buffer: above every index, so
// every test of an index against LastIndex passes.
inline constexpr int32_t kFileContinues = 20000;
// A row keeps this many characters of its line at most.
inline constexpr size_t kRowLimit = 100;
// The two bytes a scrambled Live Text file starts with.
inline constexpr uint8_t kScrambledMark1 = 0xD1;
inline constexpr uint8_t kScrambledMark2 = 0xD3;

struct LiveTextView {
    int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    std::string FileName;
    std::string StartPhrase;
    uint8_t Speed = 0;
    bool StatusLines = false;
    int TextFile = -1;     // descriptor of the open file
    int64_t FileSize = 0;  // taken when the file is opened
    bool Scrambled = false;
    std::array<uint8_t, kTextBufferSize> TextBuffer{};
    int64_t BufferStart = 0;  // wider than needed, so files past 2 GiB cannot overflow it
    int32_t TopIndex = 0;
    // Buffer index of the last byte of the file, -1 for an empty file, or
    // kFileContinues.
    int32_t LastIndex = kFileContinues;
    bool MoreAfter = false;
    int32_t ReadCount = 0;
    int16_t LineHeight = 1;  // of the screen's font, at least 1
    int16_t LinesPerPage = 0;
    uint8_t Background = 0;
    bool AtEnd = false;
    bool Closed = false;
    std::string TypedPhrase;
    LiveTextScreen Screen;
};

// --- The buffer (text_buffer.cpp) ----------------------------------------
// The buffer byte at `index`; a blank outside the buffer, so that no scan
// can read beyond it.
uint8_t ByteAt(const LiveTextView& v, int32_t index);
// The last index a scan for a line end may look at: LastIndex when the end
// of the file is in the buffer, else the last byte every shift keeps valid.
// A line longer than the buffer is thus seen in pieces as the window moves.
int32_t ScanEnd(const LiveTextView& v);
// The first index from `from` on, and before `end`, that holds a line feed;
// `end` when there is none, and `from` itself when it is not before `end`.
int32_t FindLineFeed(const LiveTextView& v, int32_t from, int32_t end);
// The last index above 0 and before `before` that holds a line feed; 0 when
// there is none.
int32_t FindLineFeedBefore(const LiveTextView& v, int32_t before);
// Reads `count` bytes at file offset `offset` into the buffer from `index`;
// the number read (short at the end of the file or on an error).
int32_t ReadTextAt(LiveTextView& v, int64_t offset, int32_t index, int32_t count);
void LoadTextStart(LiveTextView& v);
void LoadTextEnd(LiveTextView& v);  // the End key
void ShiftWindowForward(LiveTextView& v);
void ShiftWindowBack(LiveTextView& v);
void ClampTopToEnd(LiveTextView& v);
void LineDown(LiveTextView& v);
void LineUp(LiveTextView& v);
// A page down or up, with the window shift that may follow.
void PageDown(LiveTextView& v);
void PageUp(LiveTextView& v);

// --- Drawing (live_text_draw.cpp) ------------------------------------------
// The text of the row starting at buffer index `i` (unscrambled, without
// bytes below 32, at most kRowLimit characters); `i` moves past its LF.
std::string TakeRowText(const LiveTextView& v, int32_t& i);
// Shortens a row from the right until it fits the window's width.
void FitRowToWidth(const LiveTextView& v, std::string& row);
// Every row of the window; rows holding `phrase` (upper case) highlighted,
// and then TopIndex is left after the last row drawn.
void DrawPage(LiveTextView& v, const std::string& phrase);

// --- Autoscroll (autoscroll.cpp) -------------------------------------------
inline constexpr int32_t kNoAutoScroll = -1;
// Milliseconds a line of speed 1 to 9 is measured in (see AutoScroll), or
// kNoAutoScroll for any other speed.
int32_t AutoScrollDelay(int speed);
void AutoScroll(LiveTextView& v);

// --- Help and status lines (live_text_help.cpp) ------------------------------
// The lines of the help box; the paper-copy line only when `printable`.
std::vector<std::string> LiveTextHelpLines(bool printable);
void ShowLiveTextHelp(const LiveTextView& v);
void ShowHelpLine(const LiveTextView& v);
void CloseLiveText(LiveTextView& v);

// --- The key loop (live_text_keys.cpp) ---------------------------------------
// Acts on the event in Events() as the key loop does. False when the window
// was closed meanwhile (by autoscroll reaching the end of the text in the
// automatic demonstration).
bool ActOnLiveTextEvent(LiveTextView& v);
// The event in Events() is one the key loop acts on.
bool IsLiveTextEvent();

// --- Searching (live_text_search.cpp) ---------------------------------------
// Asks for a phrase in a box; TypedPhrase := it, or empty when cancelled.
void AskSearchPhrase(LiveTextView& v);
// Searches from the first line of the text for lines holding `phrase` (any
// case of a to z), showing each hit highlighted until Esc or the right
// button. TopIndex is then the top of the page to show (the hit's page, or
// the end of the text when it ran out); the caller redraws.
void SearchText(LiveTextView& v, const std::string& phrase);

// --- Printing (live_text_print.cpp) ----------------------------------------
// The whole file on the printer port, after asking whether the printer is
// ready; nothing of the window changes.
void PrintText(LiveTextView& v);
