// The machine's screen in the window: the frame composed from the adapter,
// scaled into the picture's place and presented, only when the viewer would
// see something new or the window needs painting again, and at most about
// 60 times a second.
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <optional>

#include "hosts/sdl/layout.h"
#include "hosts/sdl/sharp_scale.h"
#include "machine/frame.h"
#include "machine/machine.h"

// What decides whether the viewer would see something new: the screen and
// the mouse cursor.
struct ShownState {
    uint64_t generation = 0;
    int mouseX = -1, mouseY = -1;
    bool cursor = false;
    bool operator==(const ShownState&) const = default;
};
ShownState ShownStateOf(const Machine& m);

class WindowPicture {
public:
    explicit WindowPicture(LayoutOptions layout) : layout_(layout) {}
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;
    ~WindowPicture() { Release(); }
    // Destroys the textures, before the renderer goes.
    void Release();

    // Draws into `renderer` from now on (before anything is presented).
    void Attach(SDL_Renderer* renderer) { renderer_ = renderer; }

    // Composes, scales and presents the screen now; `now_us` on the host's
    // clock.
    void Show(const Machine& m, uint64_t now_us);
    // The same when it is due and a frame's time has passed since the last
    // present; when only the window wants painting, paints it again.
    void ShowIfDue(const Machine& m, uint64_t now_us);
    // When ShowIfDue would show something, from `now_us`: nothing when all
    // is shown.
    std::optional<uint64_t> DueInUs(const Machine& m, uint64_t now_us) const;
    // The window was exposed or resized: it is painted again when next due.
    void NeedsPainting() { need_paint_ = true; }

    // Where the picture was last placed, in output pixels.
    const PictureRect& Place() const { return place_; }

private:
    bool Due(const Machine& m) const;
    bool FitTexture(SDL_Texture*& texture, int& texture_w, int& texture_h, int w, int h);
    bool UploadScaled();
    void Paint(uint64_t now_us);

    LayoutOptions layout_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;         // the frame at mode size (nearest scaling)
    int texture_w_ = 0, texture_h_ = 0;
    SDL_Texture* scaled_texture_ = nullptr;  // the frame at picture size (sharp scaling)
    int scaled_w_ = 0, scaled_h_ = 0;
    bool scaled_current_ = false;            // holds the frame last presented
    SharpScaler scaler_;
    Frame frame_;                  // the frame last presented
    PictureRect place_;            // where it went, in output pixels
    ShownState shown_;
    bool shown_valid_ = false;
    bool need_paint_ = false;
    uint64_t last_paint_us_ = 0;
    bool painted_ = false;
};
