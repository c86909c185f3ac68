// Pictures shown from a screen.
// Until the module that does this work exists, the command reads exactly
// the lines that belong to it, so that none of them is taken for a command,
// and leaves ScreenLine as the finished command will.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"

// "H": a picture; the line is all.
void CommandPicture(const std::string&) { Engine().ScreenLine = kEmptyLine; }
