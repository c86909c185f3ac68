// The window's title (the program and the presentation it plays), a notice
// after it for a moment, and the screenshots that the notice tells of.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <string>

#include "machine/machine.h"

class WindowTitle {
public:
    explicit WindowTitle(std::string program) : program_(program), title_(program), stem_(std::move(program)) {}

    const std::string& Text() const { return title_; }
    // Titles `window` from now on (once it is open).
    void Attach(SDL_Window* window) { window_ = window; }
    // The presentation being played names the window and the screenshots.
    void NamePresentation(const std::string& name);
    // Saves the screen as an indexed PNG in the first pictures folder that
    // takes it, and says where (or why not) on standard error and in the
    // title. `now_ms` on the host's clock.
    void TakeScreenshot(const Machine& m, uint64_t now_ms);
    // Puts the title back when its notice has been up long enough.
    void ExpireNotice(uint64_t now_ms);
    // When the notice goes, from `now_ms`: nothing when there is none.
    std::optional<uint64_t> NoticeEndsInMs(uint64_t now_ms) const;

    // How long the title says where a screenshot went.
    static constexpr uint64_t kNoticeMs = 3000;

private:
    // A notice after the title for a moment; `notice` "" restores the title.
    void Show(const std::string& notice, uint64_t now_ms);

    std::string program_;
    std::string title_;   // the title without a notice
    std::string stem_;    // screenshots are named after it
    SDL_Window* window_ = nullptr;
    std::optional<uint64_t> notice_until_ms_;
};
