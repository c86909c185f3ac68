// The window's events turned into the machine's input: keys into the
// keyboard's queue as DOS key codes, the pointer and the buttons into the
// mouse, the close button into a close of the program. The window's own
// keys (fullscreen, screenshots) and repaints come back as requests for the
// window host.
#pragma once

#include <SDL_events.h>

#include "hosts/sdl/layout.h"
#include "hosts/sdl/mouse_input.h"
#include "hosts/sdl/window_setup.h"
#include "machine/machine.h"

enum class WindowRequest { None, Fullscreen, Screenshot, Paint };

class WindowEvents {
public:
    // `picture` is where the screen is shown in the window, in output pixels.
    WindowRequest Handle(Machine& m, const SDL_Event& e, const SdlWindow& w, const PictureRect& picture);
    // The program polls (see MouseInput::ProgramPolls).
    void ProgramPolls(Machine& m, const PictureRect& picture) { mouse_.ProgramPolls(m, picture); }
    bool ButtonsQueued() const { return mouse_.ButtonsQueued(); }

private:
    WindowRequest HandleWindowEvent(Machine& m, const SDL_WindowEvent& e);
    WindowRequest HandleKeyDown(Machine& m, const SDL_KeyboardEvent& e);
    void MovePointer(Machine& m, const SdlWindow& w, const PictureRect& picture, int windowX, int windowY);

    MouseInput mouse_;
    bool swallow_text_ = false;  // the last key-down decided; drop its text
    bool system_cursor_shown_ = true;
};
