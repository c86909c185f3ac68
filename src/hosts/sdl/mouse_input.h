// The viewer's mouse as the window host hands it to the machine: the
// pointer mapped to mode pixels, or, while the program reads motion, its
// movement added to where the program left the mouse; and button changes
// held until the program has seen them. Plain arithmetic over output pixels
// (the window's own pixels, where the picture is placed), kept apart from
// SDL for tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "hosts/sdl/layout.h"
#include "machine/machine.h"

class MouseInput {
public:
    // The viewer's pointer is at output pixel (px, py) of a window whose
    // picture fills `picture`.
    void Moved(Machine& m, const PictureRect& picture, double px, double py);
    // The pointer left the window or came back: where it went meanwhile is
    // no movement.
    void Crossed();
    // A button went down or up (`bit` as in Mouse::buttons).
    void Button(Machine& m, uint8_t bit, bool down);
    // The program polls: it may see the next button change, and the mouse
    // goes back to the pointer when the program has stopped reading motion.
    void ProgramPolls(Machine& m, const PictureRect& picture);
    // The window lost the focus: a button let go elsewhere would stay down.
    void LetGo(Machine& m);
    // Button changes wait to be shown to the program.
    bool ButtonsQueued() const { return !queued_.empty(); }

    // Button changes not yet seen by the program; a burst of clicks beyond
    // this is not a viewer clicking.
    static constexpr size_t kMostQueuedButtonStates = 32;

private:
    void FollowMotionReading(Machine& m, const PictureRect& picture);
    void PlaceAtPointer(Machine& m, const PictureRect& picture);
    void MoveBy(Machine& m, const PictureRect& picture, double dx, double dy);

    // Quick clicks (a tap on a touchpad, a synthetic click) bring a press
    // and its release within one poll; applied at once they would cancel
    // out before the program looked. So each state of the buttons lasts two
    // of the program's polls (it asks for keys and the mouse in turn, each
    // with a poll of its own), and later changes wait their turn: every
    // click is seen once. The host's own looks while it waits out a delay
    // or breathes are no polls of the program's.
    std::deque<uint8_t> queued_;  // button states still to show, oldest first
    int polls_since_change_ = 2;  // 2: the current state has been seen

    bool pointer_known_ = false;  // the pointer's place in the window is known
    double pointer_x_ = 0, pointer_y_ = 0;  // output pixels
    bool reading_motion_ = false;  // as the program wanted at the last look
    double carry_x_ = 0, carry_y_ = 0;  // movement short of a whole mode pixel
};
