// Opening the window and the key loop.
#include <unistd.h>

#include <algorithm>

#include "gfx/draw.h"
#include "livetext/live_text_view.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "services/draw_state.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/upper_case.h"

namespace {

// KeyCode values the loop acts on (scan codes of extended keys, which the
// same letters as ordinary characters share).
constexpr uint8_t kF1 = 59;    // also ';'
constexpr uint8_t kUp = 72;    // also 'H'
constexpr uint8_t kPgUp = 73;  // also 'I'
constexpr uint8_t kHome = 71;  // also 'G'
constexpr uint8_t kEnd = 79;   // also 'O'
constexpr uint8_t kDown = 80;  // also 'P'
constexpr uint8_t kPgDn = 81;  // also 'Q'
// The mouse moved this many pixels from mid-height scrolls one line.
constexpr int kMouseStep = 8;
// Holding the left button scrolls a line at once, the next one after
// kHeldFirstRepeatMs, and then one every kHeldRepeatMs (20 lines a second)
// for as long as it is held, so that a click moves one line and a held
// button a pace the eye can follow. Nothing else bounds the pace here: the
// old machines' drawing did.
constexpr uint32_t kHeldFirstRepeatMs = 300;
constexpr uint32_t kHeldRepeatMs = 50;
constexpr uint8_t kStatusLinesSpeed = 10;
constexpr uint8_t kAutoModeSpeed = 2;

bool IsSpeedDigit(uint8_t code) { return code >= '1' && code <= '9'; }
bool IsSearchKey(uint8_t code) { return code == 'S' || code == 'F'; }
bool IsHelpEvent(const EventState& e) { return e.KeyCode == kF1 || e.MiddleFlag; }
bool IsDownEvent(const EventState& e) { return e.AcceptFlag || (e.KeyCode == kDown && e.EventKind == kExtendedKey); }
bool IsPrintEvent(const EventState& e) { return e.KeyCode == 'P' && e.EventKind == kOrdinaryKey; }
bool IsUpEvent(const EventState& e) { return e.KeyCode == kUp && e.EventKind == kExtendedKey; }
// The left button, not Enter: a key is never reported as held.
bool IsButtonDown(const EventState& e) { return e.AcceptFlag && e.EventKind == kNoEvent; }

// One event, with a pointer moved up or down from mid-height taken as the
// Up or Down key.
void ReadLiveTextEvent() {
    EventState& e = Events();
    const DisplayState& d = Display();
    ReadEvent();
    e.KeyCode = UpperCaseCode(e.KeyCode);
    if (e.KeyCode != kNoKey) return;
    if (d.PointerY > d.HalfHeight + kMouseStep) {
        e.KeyCode = kDown;
        e.EventKind = kExtendedKey;
    } else if (d.PointerY < d.HalfHeight - kMouseStep) {
        e.KeyCode = kUp;
        e.EventKind = kExtendedKey;
    }
}

bool OpenTextFile(LiveTextView& v) {
    int64_t size = 0;
    v.TextFile = OpenRegularFile(FindDosFile(v.FileName), size);
    v.FileSize = size;
    return v.TextFile >= 0;
}

bool StartsScrambled(LiveTextView& v) {
    // The buffer is loaded from the start afterwards.
    return ReadTextAt(v, 0, 0, 2) == 2 && v.TextBuffer[0] == kScrambledMark1 && v.TextBuffer[1] == kScrambledMark2;
}

// Closes the file however the viewer is left, also when the program ends
// inside it.
struct FileCloser {
    LiveTextView& v;
    ~FileCloser() {
        if (v.TextFile >= 0) close(v.TextFile);
        v.TextFile = -1;
    }
};

// While the viewer is in the window the mouse counts by its motion: the
// pointer is hidden and put back at mid-height after every look.
struct MotionReading {
    MotionReading() { MouseReadsMotion(true); }
    ~MotionReading() { MouseReadsMotion(false); }
    MotionReading(const MotionReading&) = delete;
    MotionReading& operator=(const MotionReading&) = delete;
};

// The key loop, until Esc or the right button; false when the window was
// closed inside it.
bool RunKeyLoop(LiveTextView& v) {
    EventState& e = Events();
    DisplayState& d = Display();
    int heldLines = 0;  // lines scrolled in a row by the held left button
    do {
        d.PointerY = d.HalfHeight;
        MovePointer();
        // While Enter or the left button stays held nothing is discarded,
        // so holding it keeps scrolling, at the held button's pace.
        if (!e.AcceptFlag) FlushInput();
        if (heldLines > 0) ClockDelay(heldLines == 1 ? kHeldFirstRepeatMs : kHeldRepeatMs);
        do {
            ReadLiveTextEvent();
            // Let go, the button starts afresh at its next press.
            if (!IsButtonDown(e)) heldLines = 0;
        } while (!IsLiveTextEvent());
        if (IsButtonDown(e)) ++heldLines;
        if (!ActOnLiveTextEvent(v)) return false;
        DrawPage(v, "");
    } while (!e.CancelFlag);
    return true;
}

}  // namespace

bool IsLiveTextEvent() {
    const EventState& e = Events();
    return IsSpeedDigit(e.KeyCode) || IsSearchKey(e.KeyCode) || IsHelpEvent(e) || IsDownEvent(e) ||
           IsPrintEvent(e) || e.KeyCode == kPgDn || e.KeyCode == kPgUp || IsUpEvent(e) || e.KeyCode == kHome ||
           e.KeyCode == kEnd || e.CancelFlag;
}

bool ActOnLiveTextEvent(LiveTextView& v) {
    const EventState& e = Events();
    // One event may act more than once: the checks run in this order.
    if (IsSpeedDigit(e.KeyCode)) {
        v.Speed = static_cast<uint8_t>(e.KeyCode - '0');
        AutoScroll(v);
        if (v.Closed) return false;
    }
    if (IsSearchKey(e.KeyCode)) {
        AskSearchPhrase(v);
        SearchText(v, v.TypedPhrase);
    }
    if (IsHelpEvent(e)) ShowLiveTextHelp(v);
    if (IsDownEvent(e)) {
        LineDown(v);
        if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
    }
    if (IsPrintEvent(e)) PrintText(v);
    if (e.KeyCode == kPgDn) PageDown(v);
    if (e.KeyCode == kPgUp) PageUp(v);
    if (IsUpEvent(e) && v.TopIndex > 1) {
        LineUp(v);
        if (v.TopIndex < kShiftBackAt) ShiftWindowBack(v);
    }
    if (e.KeyCode == kHome) LoadTextStart(v);
    if (e.KeyCode == kEnd) LoadTextEnd(v);
    return true;
}

void ShowLiveText(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const std::string& fileName,
                  const std::string& startPhrase, uint8_t speed, const LiveTextScreen& screen) {
    LiveTextView v;
    v.X1 = x1;
    v.Y1 = y1;
    v.X2 = x2;
    v.Y2 = y2;
    v.FileName = fileName;
    v.StartPhrase = startPhrase;
    v.Screen = screen;
    SetJustify(-1, 1);
    if (v.FileName.empty()) return;
    Shared().NumberError = 0;
    if (!OpenTextFile(v)) {
        Shared().NumberError = 1;
        return;
    }
    FileCloser closer{v};
    MotionReading motion;
    v.Background = static_cast<uint8_t>(GfxGetPixel(x1 + 4, y1 + 4));
    v.Scrambled = StartsScrambled(v);
    v.Closed = false;
    HidePointer();
    v.StatusLines = speed >= kStatusLinesSpeed;
    v.Speed = v.StatusLines ? static_cast<uint8_t>(speed - kStatusLinesSpeed) : speed;
    // In the automatic demonstration every window scrolls by itself.
    if (Shared().AutoMode && v.Speed == 0) v.Speed = kAutoModeSpeed;
    ShowHelpLine(v);
    if (v.StartPhrase.empty()) LoadTextStart(v);
    GfxMove(x1, y1);
    v.Screen.drawText(" ");
    v.LineHeight = static_cast<int16_t>(std::max(1, v.Screen.lineHeight()));
    v.LinesPerPage = static_cast<int16_t>((y2 - y1) / v.LineHeight);
    if (v.StartPhrase.empty()) {
        // Speeds beyond 9 start no autoscroll; their first page is drawn
        // at once like any other.
        if (AutoScrollDelay(v.Speed) != kNoAutoScroll) {
            AutoScroll(v);
            if (v.Closed) return;
        } else {
            DrawPage(v, "");
        }
    } else {
        SearchText(v, v.StartPhrase);
    }
    if (RunKeyLoop(v)) CloseLiveText(v);
}
