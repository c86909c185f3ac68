/*
 * Works byte by byte on a copy, so length and positions stay the same.
 */
#include "services/upper_case.h"

std::string UpperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}
