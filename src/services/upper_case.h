// The one upper-casing every case-insensitive comparison uses.
#pragma once

#include <string>
#include <string_view>

// Letters a to z become A to Z; every other byte is unchanged.
std::string UpperCase(std::string_view text);
