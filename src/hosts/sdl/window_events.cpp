/*
 * Sorts SDL events into input for the machine and requests for the caller. Handle passes window
 * and key events to their own methods and deals with text and mouse events itself; whatever asks
 * nothing of the window returns None. Key-down and text events are tied together by swallow_text_,
 * which each key-down sets for the text that follows it.
 */
#include "hosts/sdl/window_events.h"

#include <SDL_mouse.h>

#include "hosts/sdl/key_map.h"

namespace {

// Buttons other than these three give 0, a mask with no bit set.
uint8_t ButtonBit(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return kLeftButton;
        case SDL_BUTTON_RIGHT: return kRightButton;
        case SDL_BUTTON_MIDDLE: return kMiddleButton;
        default: return 0;
    }
}

}  // namespace

WindowRequest WindowEvents::Handle(Machine& m, const SDL_Event& e, const SdlWindow& w, const PictureRect& picture) {
    switch (e.type) {
        case SDL_QUIT:
            MachineRequestClose();
            break;
        case SDL_WINDOWEVENT:
            return HandleWindowEvent(m, e.window);
        case SDL_KEYDOWN:
            return HandleKeyDown(m, e.key);
        case SDL_TEXTINPUT:
            // The key-down before this text was already dealt with, so pushing the text as well
            // would enter the key twice.
            if (swallow_text_) break;
            for (const KeyStroke& key : MapTextInput(e.text.text)) KeyboardPush(m.keyboard, key);
            break;
        case SDL_MOUSEMOTION:
            MovePointer(m, w, picture, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The pointer is moved first, so that the button change is reported with the mouse at
            // the place of the click, even if no motion event came before it.
            MovePointer(m, w, picture, e.button.x, e.button.y);
            mouse_.Button(m, ButtonBit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
            break;
        default:
            break;
    }
    return WindowRequest::None;
}

WindowRequest WindowEvents::HandleWindowEvent(Machine& m, const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            MachineRequestClose();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            mouse_.LetGo(m);
            break;
        case SDL_WINDOWEVENT_ENTER:
        case SDL_WINDOWEVENT_LEAVE:
            mouse_.Crossed();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            return WindowRequest::Paint;
        default:
            break;
    }
    return WindowRequest::None;
}

// The window's own keys are tested first and return before MapKeyDown, so nothing is pushed for
// them.
WindowRequest WindowEvents::HandleKeyDown(Machine& m, const SDL_KeyboardEvent& e) {
    const SDL_Keysym& k = e.keysym;
    const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
    const bool ctrl = k.mod & KMOD_CTRL;
    // The window's own keys never reach the program. Print Screen is taken
    // by most desktops, so Ctrl+F5 (which they leave alone) saves too.
    if ((enter && (k.mod & KMOD_ALT)) || k.sym == SDLK_F11) {
        swallow_text_ = true;
        // A held key sends repeats; they are swallowed too, but only the first press toggles, or
        // the window would flip back and forth.
        return e.repeat ? WindowRequest::None : WindowRequest::Fullscreen;
    }
    if (k.sym == SDLK_PRINTSCREEN || (ctrl && k.sym == SDLK_F5)) {
        swallow_text_ = true;
        return e.repeat ? WindowRequest::None : WindowRequest::Screenshot;
    }
    const KeyDownMapping mapping = MapKeyDown(k.sym, k.scancode, k.mod);
    // Set on every key-down, to false as well, so that a swallowed key does not silence the text
    // of the next one.
    swallow_text_ = mapping.handled;
    if (mapping.key) KeyboardPush(m.keyboard, *mapping.key);
    return WindowRequest::None;
}

// Over the picture the machine draws its own pointer (or none, where the
// program hides it), so the system's pointer is hidden there.
void WindowEvents::MovePointer(Machine& m, const SdlWindow& w, const PictureRect& picture, int windowX,
                               int windowY) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(w.window, &winW, &winH);
    SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
    // Mouse events come in window points; the picture is placed in output
    // pixels, which differ on a high-density display.
    const double px = winW > 0 ? windowX * static_cast<double>(outW) / winW : windowX;
    // With a window 480 points high and an output of 960 pixels, y 100 becomes 200. A window size
    // of 0 leaves the coordinate unscaled rather than dividing by zero.
    const double py = winH > 0 ? windowY * static_cast<double>(outH) / winH : windowY;
    const bool over_picture =
        px >= picture.x && px < picture.x + picture.w && py >= picture.y && py < picture.y + picture.h;
    // The system pointer should show exactly when the mouse is off the picture, so equal flags
    // mean it is in the wrong state; SDL is called only then, not at every motion.
    if (over_picture == system_cursor_shown_) {
        system_cursor_shown_ = !over_picture;
        SDL_ShowCursor(system_cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
    }
    mouse_.Moved(m, picture, px, py);
}
