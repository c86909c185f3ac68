// The help box, the status line and closing the window.
#include <unistd.h>

#include "livetext/live_text_view.h"
#include "services/dialogs.h"
#include "services/events.h"
#include "services/state.h"
#include "services/status_bar.h"

namespace {

// In code page 437, codes 25 and 24 are the down and up arrow glyphs, so they can sit in the help
// text as ordinary characters.
constexpr char kDownArrow = 25;
constexpr char kUpArrow = 24;

}  // namespace

std::vector<std::string> LiveTextHelpLines(bool printable) {
    std::vector<std::string> lines = {
        "Live Text - Help",
        std::string("Use ") + kDownArrow + "," + kUpArrow + ",[Page Up],[Page Down],",
        "[Home] or [End] to view text.",
        "",
        "Press 1 - 9, for AutoScroll.",
        "Higher numbers scroll faster.",
        "Press any key to end AutoScroll.",
        "",
        "[S] to search for word or phrase",
    };
    if (printable) lines.push_back("[P] to make paper copy.");
    lines.insert(lines.end(), {"", "Press [Esc] or right mouse", "button to end Live Text."});
    return lines;
}

// Only the box and the status line are handled here; the key loop draws the page again once this
// returns.
void ShowLiveTextHelp(const LiveTextView& v) {
    FlushInput();
    ClearDialog();
    for (const std::string& line : LiveTextHelpLines(v.Screen.printable)) AddDialogLine(line);
    MessageBox(-1, -1, false);
    FlushInput();
    // Closing the box took the status line away with it.
    ShowHelpLine(v);
}

// Also puts the viewer's own line back after AutoScroll has cleared its speed prompt.
void ShowHelpLine(const LiveTextView& v) {
    if (!v.StatusLines) return;
    StatusMessage(Display().NarrowScreen ? "[F1]=Help/Options [Esc]=Done"
                                         : "Use arrow keys. [F1]=Help/Options [Esc]=Done");
}

// AutoScroll calls this at the end of the text in AutoMode; Closed then makes the key loop stop
// without another page being drawn.
void CloseLiveText(LiveTextView& v) {
    if (v.Closed) return;
    FlushInput();
    if (v.TextFile >= 0) close(v.TextFile);
    // FileCloser tests this on the way out of ShowLiveText: -1 keeps it from closing the same
    // descriptor twice.
    v.TextFile = -1;
    v.Closed = true;
    if (v.StatusLines) ClearStatus();
}
