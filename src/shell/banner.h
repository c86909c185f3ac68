// The closing banner: seven lines of 54 characters, a double-line box of
// code page 437 around five lines of text.
#pragma once

#include <array>
#include <string>

inline constexpr int kBannerLines = 7;
inline constexpr int kBannerWidth = 54;

const std::array<std::string, kBannerLines>& ClosingBanner();
