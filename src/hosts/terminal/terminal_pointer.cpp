#include "hosts/terminal/terminal_pointer.h"

#include <algorithm>

namespace {

// The mouse stops at the screen's edges, as with a driver's.
void PlaceMouse(Machine& m, int x, int y) {
    x = std::clamp(x, 0, std::max(0, m.adapter.width - 1));
    y = std::clamp(y, 0, std::max(0, m.adapter.height - 1));
    if (x == m.mouse.x && y == m.mouse.y) return;
    m.mouse.x = x;
    m.mouse.y = y;
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}

}  // namespace

void TerminalPointer::Report(Machine& m, const TerminalMouse& report) {
    FollowMotionReading(m);
    const bool from_known = pointer_known_;
    const int dx = report.column - pointer_column_, dy = report.row - pointer_row_;
    pointer_known_ = true;
    pointer_column_ = report.column;
    pointer_row_ = report.row;
    if (!m.mouse.present) return;
    if (!reading_motion_) {
        PlaceMouse(m, report.column, report.row);
    } else if (from_known) {
        PlaceMouse(m, m.mouse.x + dx, m.mouse.y + dy);
    }
    ChangeButtons(m, report.buttons);
}

void TerminalPointer::ProgramPolls(Machine& m) {
    FollowMotionReading(m);
    if (polls_since_change_ < 2) ++polls_since_change_;
    if (queued_.empty() || polls_since_change_ < 2) return;
    m.mouse.buttons = m.mouse.present ? queued_.front() : 0;
    queued_.pop_front();
    polls_since_change_ = 0;
}

// The program starts or stops reading motion. Movement counts from the
// pointer's place at the start; at the stop the mouse goes back to the
// pointer, where the viewer will look for it.
void TerminalPointer::FollowMotionReading(Machine& m) {
    if (m.mouse.readsMotion == reading_motion_) return;
    reading_motion_ = m.mouse.readsMotion;
    if (!reading_motion_ && pointer_known_ && m.mouse.present) PlaceMouse(m, pointer_column_, pointer_row_);
}

void TerminalPointer::ChangeButtons(Machine& m, uint8_t buttons) {
    const uint8_t last = queued_.empty() ? m.mouse.buttons : queued_.back();
    if (buttons == last) return;
    if (queued_.empty() && polls_since_change_ >= 2) {
        // Counted from the program's next poll: a change read while the
        // host waits, or within a poll, is seen by the two polls that
        // follow.
        m.mouse.buttons = buttons;
        polls_since_change_ = -1;
    } else if (queued_.size() < kMostQueuedButtonStates) {
        queued_.push_back(buttons);
    }
}
