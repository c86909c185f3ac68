// The picture of a puzzle started on its own ("puzzle FILE"), which no
// player left on the screen.
#pragma once

#include <string>

// Sets the mode that fits the PCX or GIF file `name` and shows the picture
// full screen with its own colours; false with `error` saying why when it
// cannot be read or is no such picture.
bool ShowOwnPicture(const std::string& name, std::string& error);
