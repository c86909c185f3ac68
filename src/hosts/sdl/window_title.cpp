/*
 * Builds the window's title and the screenshots' stem from one name, and lays a timed notice over
 * the title. No timer runs here: the caller learns the wait from NoticeEndsInMs and then calls
 * ExpireNotice.
 */
#include "hosts/sdl/window_title.h"

#include <cstdio>

#include "hosts/screenshot.h"
#include "machine/frame.h"

void WindowTitle::NamePresentation(const std::string& name) {
    title_ = name.empty() ? program_ : program_ + " - " + name;
    stem_ = ScreenshotStem(name, program_);
    // A notice in view stays; the new title appears when it expires, since Show reads title_ then.
    if (window_ && !notice_until_ms_) SDL_SetWindowTitle(window_, title_.c_str());
}

void WindowTitle::TakeScreenshot(const Machine& m, uint64_t now_ms) {
    Frame frame;
    ComposeFrame(m, frame);
    std::string error, path;
    for (const std::string& folder : ScreenshotFolders()) {
        std::string why;
        path = SaveScreenshot(frame, stem_, folder, why);
        if (!path.empty()) break;
        // Only the first folder's failure is reported.
        if (error.empty()) error = why;
    }
    if (path.empty()) {
        if (error.empty()) error = "no folder to save it in";
        std::fprintf(stderr, "%s: screenshot not saved: %s\n", program_.c_str(), error.c_str());
        Show("screenshot not saved", now_ms);
        return;
    }
    std::fprintf(stderr, "%s: screenshot saved to %s\n", program_.c_str(), path.c_str());
    Show("saved " + path, now_ms);
}

void WindowTitle::ExpireNotice(uint64_t now_ms) {
    if (notice_until_ms_ && now_ms >= *notice_until_ms_) Show("", now_ms);
}

std::optional<uint64_t> WindowTitle::NoticeEndsInMs(uint64_t now_ms) const {
    if (!notice_until_ms_) return std::nullopt;
    // A notice shown at 5000 ends at 8000: 600 is left at 7400, and 0 at 8100, where the unsigned
    // subtraction would wrap.
    return *notice_until_ms_ > now_ms ? *notice_until_ms_ - now_ms : 0;
}

void WindowTitle::Show(const std::string& notice, uint64_t now_ms) {
    const std::string text = notice.empty() ? title_ : title_ + " - " + notice;
    if (window_) SDL_SetWindowTitle(window_, text.c_str());
    notice_until_ms_.reset();
    if (!notice.empty()) notice_until_ms_ = now_ms + kNoticeMs;
}
