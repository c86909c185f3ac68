// Searching the text for a word or phrase: the dialog that asks for it and
// the scan from the first line down, stopping at each line that holds it.
#include <algorithm>

#include "livetext/live_text_view.h"
#include "machine/machine.h"
#include "machine/scramble.h"
#include "services/dialogs.h"
#include "services/events.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "services/upper_case.h"

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kCarriageReturn = 13;

// Makes `i` an index of the text the buffer holds, moving the window on
// through the file when `i` has run past the bytes it keeps. False when the
// text ends before `i`.
bool InText(LiveTextView& v, int32_t& i) {
    while (i > ScanEnd(v) && v.MoreAfter) {
        v.TopIndex = i;
        ShiftWindowForward(v);
        i = v.TopIndex;
    }
    return i <= ScanEnd(v);
}

// The line starting at TopIndex as the search compares it: at most
// kRowLimit bytes, plain and in upper case. TopIndex is left on the LF that
// ends the line, or just past the last byte of the text. The window follows
// a line that runs past the buffer, so a line is never cut by a shift.
std::string TakeSearchLine(LiveTextView& v) {
    std::string line;
    int32_t i = v.TopIndex;
    while (InText(v, i) && ByteAt(v, i) != kLineFeed) {
        uint8_t c = ByteAt(v, i);
        bool kept = true;
        if (v.Scrambled) {
            // Carriage returns are stored plain; the two marker bytes at
            // the start of the file are no text.
            if (c != kCarriageReturn) c = UnscrambleByte(c);
            kept = v.BufferStart + i > 1;
        }
        if (kept && line.size() < kRowLimit) line.push_back(static_cast<char>(c));
        ++i;
    }
    v.TopIndex = i;
    return UpperCase(line);
}

// Steps over the line feeds at TopIndex (empty lines); false at the end of
// the text.
bool SkipLineFeeds(LiveTextView& v) {
    int32_t i = v.TopIndex;
    while (InText(v, i) && ByteAt(v, i) == kLineFeed) ++i;
    v.TopIndex = i;
    return InText(v, v.TopIndex);
}

// Shows the hit whose line ends at TopIndex, highlighted, and waits. True
// when the viewer asks for the next hit; TopIndex is then the end of the
// hit line. Otherwise TopIndex designates the top of the page shown.
bool ShowHit(LiveTextView& v, const std::string& phrase) {
    const int32_t hitEnd = v.TopIndex;
    // The first step up makes the hit line the top row, each further one
    // moves it a row down: a little above the middle of the window, or on
    // the last row of a small window.
    const int steps = v.LinesPerPage > 3 ? v.LinesPerPage / 2 - 1 : v.LinesPerPage;
    for (int k = 0; k < steps; ++k) LineUp(v);
    DrawPage(v, phrase);
    if (v.StatusLines) StatusMessage("[Enter]=Search again, [Esc]=Exit");
    WaitForEvent();
    const EventState& e = Events();
    if (e.KeyCode != kEscKey && !e.CancelFlag) {
        v.TopIndex = hitEnd;
        if (v.StatusLines) StatusMessage("Searching...");
        return true;
    }
    for (int k = 0; k < v.LinesPerPage; ++k) LineUp(v);
    return false;
}

}  // namespace

void AskSearchPhrase(LiveTextView& v) {
    ClearDialog();
    if (v.StatusLines) StatusMessage("Type word/phrase or [Esc] to cancel");
    AddDialogLine("   What are you looking for?   ");
    InputBox(-1, -1, true);
    ClearStatus();
    // Cancelled: nothing is searched and the view stays where it was.
    v.TypedPhrase = Events().KeyCode == kEscKey ? std::string() : Shared().InputText;
    // The Enter or Esc that ended the entry is spent: left in the event it
    // would go on to move the view or close the window.
    FlushInput();
    ShowHelpLine(v);
}

void SearchText(LiveTextView& v, const std::string& phrase) {
    if (phrase.empty()) return;
    const std::string wanted = UpperCase(phrase);
    // Every search starts at the first line, whatever was shown before.
    LoadTextStart(v);
    if (v.StatusLines) StatusMessage("Searching...");
    bool goOn = true;
    // One line per pass. The search ends at Esc or the right button at a
    // hit, decided here and not by whatever event came before the search.
    while (goOn && SkipLineFeeds(v)) {
        // A search through a very long file can still be closed.
        MachineKeepAlive();
        const std::string line = TakeSearchLine(v);
        if (line.find(wanted) != std::string::npos) goOn = ShowHit(v, wanted);
        if (v.TopIndex > kShiftForwardAt) ShiftWindowForward(v);
    }
    // Out of text: the end of it, which the next redraw turns into the last
    // page. (The last line of a file without a final LF ends one past it.)
    if (goOn && v.LastIndex >= 0) v.TopIndex = std::min(v.TopIndex, v.LastIndex);
    FlushInput();
    ClearStatus();
    ShowHelpLine(v);
}
