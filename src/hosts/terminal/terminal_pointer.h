// The viewer's mouse as the terminal host hands it to the machine: the cell
// of a report as the mouse's place, or, while the program reads motion, the
// move since the report before added to where the program left the mouse;
// and button changes held until the program has seen them. Cells are the
// text modes' mode pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "hosts/terminal/terminal_input.h"
#include "machine/machine.h"

class TerminalPointer {
public:
    // The terminal reported the mouse (a click, a release).
    void Report(Machine& m, const TerminalMouse& report);
    // The program polls: it may see the next button change, and the mouse
    // goes back to the viewer's pointer when the program has stopped
    // reading motion.
    void ProgramPolls(Machine& m);
    // Button changes wait to be shown to the program.
    bool ButtonsQueued() const { return !queued_.empty(); }

    // Button changes not yet seen by the program; more than this is no
    // viewer clicking.
    static constexpr size_t kMostQueuedButtonStates = 32;

private:
    void FollowMotionReading(Machine& m);
    void ChangeButtons(Machine& m, uint8_t buttons);

    // A click whose press and release come in one read would cancel out
    // before the program looked: each state of the buttons lasts two of
    // the program's polls (it asks for keys and the mouse in turn, each
    // with a poll of its own), and later changes wait their turn, so every
    // click is seen once.
    std::deque<uint8_t> queued_;  // button states still to show, oldest first
    int polls_since_change_ = 2;  // 2: the current state has been seen

    bool pointer_known_ = false;  // a report has said where the pointer is
    int pointer_column_ = 0, pointer_row_ = 0;
    bool reading_motion_ = false;  // as the program wanted at the last look
};
