#include "hosts/sdl/mouse_input.h"

#include <algorithm>
#include <cmath>

namespace {

// Moves one coordinate by `delta` mode pixels plus what was carried from
// before; what is short of a whole pixel is carried on. At an edge the
// mouse stops, and the movement beyond is gone, as with a driver's.
int MoveAxis(int position, int size, double delta, double& carry) {
    carry += delta;
    const double whole = std::trunc(carry);
    carry -= whole;
    const int moved = position + static_cast<int>(whole);
    const int kept = std::clamp(moved, 0, std::max(0, size - 1));
    if (kept != moved) carry = 0;
    return kept;
}

}  // namespace

void MouseInput::Moved(Machine& m, const PictureRect& picture, double px, double py) {
    FollowMotionReading(m, picture);
    const bool from_known = pointer_known_;
    const double dx = px - pointer_x_, dy = py - pointer_y_;
    pointer_known_ = true;
    pointer_x_ = px;
    pointer_y_ = py;
    if (!m.mouse.present) return;
    if (!reading_motion_) {
        PlaceAtPointer(m, picture);
    } else if (from_known) {
        MoveBy(m, picture, dx, dy);
    }
}

void MouseInput::Crossed() { pointer_known_ = false; }

void MouseInput::Button(Machine& m, uint8_t bit, bool down) {
    if (bit == 0 || !m.mouse.present) return;
    const uint8_t last = queued_.empty() ? m.mouse.buttons : queued_.back();
    const uint8_t next = down ? static_cast<uint8_t>(last | bit) : static_cast<uint8_t>(last & ~bit);
    if (next == last) return;
    if (queued_.empty() && polls_since_change_ >= 2) {
        // Counted from the program's next poll: a change that comes while
        // the host waits out a delay is seen by the two polls that follow.
        m.mouse.buttons = next;
        polls_since_change_ = -1;
    } else if (queued_.size() < kMostQueuedButtonStates) {
        queued_.push_back(next);
    }
}

void MouseInput::ProgramPolls(Machine& m, const PictureRect& picture) {
    FollowMotionReading(m, picture);
    if (polls_since_change_ < 2) ++polls_since_change_;
    if (queued_.empty() || polls_since_change_ < 2) return;
    m.mouse.buttons = m.mouse.present ? queued_.front() : 0;
    queued_.pop_front();
    polls_since_change_ = 0;
}

void MouseInput::LetGo(Machine& m) {
    m.mouse.buttons = 0;
    queued_.clear();
    polls_since_change_ = 2;
}

// The program starts or stops reading motion. Movement counts from the
// pointer's place at the start; at the stop the mouse goes back to the
// pointer, where the viewer will look for it.
void MouseInput::FollowMotionReading(Machine& m, const PictureRect& picture) {
    if (m.mouse.readsMotion == reading_motion_) return;
    reading_motion_ = m.mouse.readsMotion;
    carry_x_ = carry_y_ = 0;
    if (!reading_motion_ && pointer_known_ && m.mouse.present) PlaceAtPointer(m, picture);
}

void MouseInput::PlaceAtPointer(Machine& m, const PictureRect& picture) {
    int x = 0, y = 0;
    OutputToMode(picture, pointer_x_, pointer_y_, m.adapter.width, m.adapter.height, x, y);
    if (x == m.mouse.x && y == m.mouse.y) return;
    m.mouse.x = x;
    m.mouse.y = y;
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}

// Output pixels become mode pixels at the picture's scale, so a movement
// across the whole picture crosses the whole screen.
void MouseInput::MoveBy(Machine& m, const PictureRect& picture, double dx, double dy) {
    if (picture.w <= 0 || picture.h <= 0) return;
    const int x = MoveAxis(m.mouse.x, m.adapter.width, dx * m.adapter.width / picture.w, carry_x_);
    const int y = MoveAxis(m.mouse.y, m.adapter.height, dy * m.adapter.height / picture.h, carry_y_);
    if (x == m.mouse.x && y == m.mouse.y) return;
    m.mouse.x = x;
    m.mouse.y = y;
    if (m.mouse.cursorVisible) AdapterTouched(m.adapter);
}
