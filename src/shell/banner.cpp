/*
 * Builds the closing banner on the first call and returns the same array from then on. Edge and
 * Framed each add one character on either side of kInner columns, which gives kBannerWidth.
 */
#include "shell/banner.h"

#include "machine/version.h"

namespace {

constexpr int kInner = kBannerWidth - 2;

// A text line centred in the box's 52 columns, with the double bars around it.
std::string Framed(const std::string& text) {
    std::string line(1, '\xBA');
    // The text may have at most kInner characters, since a negative count would become huge in the
    // casts. An odd column goes to the right: 29 characters get 11 blanks before and 12 after.
    int left = (kInner - static_cast<int>(text.size())) / 2;
    line += std::string(static_cast<size_t>(left), ' ');
    line += text;
    line += std::string(static_cast<size_t>(kInner - left - static_cast<int>(text.size())), ' ');
    line += '\xBA';
    return line;
}

std::string Edge(char left, char right) {
    return std::string(1, left) + std::string(kInner, '\xCD') + std::string(1, right);
}

std::array<std::string, kBannerLines> BuildBanner() {
    return {
        Edge('\xC9', '\xBB'),
        Framed("KALDER  -  the presentation player"),
        Framed(std::string("Version ") + kKalderVersion),
        Framed("Made by the kalder developers"),
        Framed("Free software for presentations of the DOS era"),
        Framed("Report problems and ideas to the kalder project"),
        Edge('\xC8', '\xBC'),
    };
}

}  // namespace

const std::array<std::string, kBannerLines>& ClosingBanner() {
    static const std::array<std::string, kBannerLines> kBanner = BuildBanner();
    return kBanner;
}
