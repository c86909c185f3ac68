#include "engine/live_text_name.h"

std::string LiveTextFileName(std::string_view speedLine) {
    // The speed is the token up to the first blank; NextNumber stops there.
    const size_t blank = speedLine.find(' ');
    return blank == std::string_view::npos ? std::string() : std::string(speedLine.substr(blank + 1));
}
