// The Live Text file a "tv" command shows, as the command and Find both
// read it, so that Find scans the very file the window will show.
#pragma once

#include <string>
#include <string_view>

// From the line after a "tv" line ("SPEED FILE"): the text after the blank
// that ends the speed number, as written (trailing blanks kept); "" when
// the line has no blank.
std::string LiveTextFileName(std::string_view speedLine);
