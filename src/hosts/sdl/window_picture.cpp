#include "hosts/sdl/window_picture.h"

#include "hosts/host_clock.h"

ShownState ShownStateOf(const Machine& m) {
    const bool cursor = m.mouse.present && m.mouse.cursorVisible;
    return {m.adapter.generation, cursor ? m.mouse.x : -1, cursor ? m.mouse.y : -1, cursor};
}

void WindowPicture::Release() {
    if (scaled_texture_) SDL_DestroyTexture(scaled_texture_);
    if (texture_) SDL_DestroyTexture(texture_);
    scaled_texture_ = texture_ = nullptr;
    scaled_w_ = scaled_h_ = texture_w_ = texture_h_ = 0;
    scaled_current_ = false;
}

bool WindowPicture::Due(const Machine& m) const {
    return need_paint_ || !shown_valid_ || !(ShownStateOf(m) == shown_);
}

std::optional<uint64_t> WindowPicture::DueInUs(const Machine& m, uint64_t now_us) const {
    if (!Due(m)) return std::nullopt;
    const uint64_t next = painted_ ? last_paint_us_ + kFrameIntervalUs : 0;
    return next > now_us ? next - now_us : 0;
}

void WindowPicture::ShowIfDue(const Machine& m, uint64_t now_us) {
    const std::optional<uint64_t> due = DueInUs(m, now_us);
    if (!due || *due > 0) return;
    if (shown_valid_ && ShownStateOf(m) == shown_) {
        Paint(now_us);  // only the window needs painting again
    } else {
        Show(m, now_us);
    }
}

// Makes `texture` a streaming texture of w x h, made anew only when its
// size changes; true when it was made anew. A failure leaves it null.
bool WindowPicture::FitTexture(SDL_Texture*& texture, int& texture_w, int& texture_h, int w, int h) {
    if (texture && texture_w == w && texture_h == h) return false;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    texture_w = texture ? w : 0;
    texture_h = texture ? h : 0;
    return true;
}

void WindowPicture::Show(const Machine& m, uint64_t now_us) {
    ComposeFrame(m, frame_);
    scaled_current_ = false;
    if (layout_.scaling == Scaling::Nearest) {
        FitTexture(texture_, texture_w_, texture_h_, frame_.width, frame_.height);
        void* pixels = nullptr;
        int pitch = 0;
        if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            FrameToArgb(frame_, pixels, pitch);
            SDL_UnlockTexture(texture_);
        }
    }
    shown_ = ShownStateOf(m);
    shown_valid_ = true;
    Paint(now_us);
}

// The frame scaled to the picture's size, into a texture of that size that
// is then copied one to one. It is scaled again only when the frame or the
// picture's size changed, so a window that is merely exposed costs a copy.
bool WindowPicture::UploadScaled() {
    if (place_.w <= 0 || place_.h <= 0 || frame_.width <= 0) return false;
    if (FitTexture(scaled_texture_, scaled_w_, scaled_h_, place_.w, place_.h)) scaled_current_ = false;
    if (!scaled_texture_) return false;
    if (scaled_current_) return true;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scaled_texture_, nullptr, &pixels, &pitch) != 0) return false;
    scaler_.Scale(frame_, place_.w, place_.h, pixels, pitch);
    SDL_UnlockTexture(scaled_texture_);
    scaled_current_ = true;
    return true;
}

void WindowPicture::Paint(uint64_t now_us) {
    // The size the window has now, not the one last announced: after a
    // change to fullscreen without a window manager no event may tell.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    place_ = FitPicture(outW, outH, frame_.width, frame_.height, frame_.pixelAspect, layout_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{place_.x, place_.y, place_.w, place_.h};
    if (layout_.scaling == Scaling::Nearest) {
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    } else if (UploadScaled()) {
        SDL_RenderCopy(renderer_, scaled_texture_, nullptr, &dst);
    }
    SDL_RenderPresent(renderer_);
    need_paint_ = false;
    last_paint_us_ = now_us;
    painted_ = true;
}
