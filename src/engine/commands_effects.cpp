// Block effects, animation and zoom.
// Until the module that does this work exists, the command reads exactly
// the lines that belong to it, so that none of them is taken for a command,
// and leaves ScreenLine as the finished command will.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"

// "K": block effects. "KA" (animation) is followed by path lines up to an
// empty line or the file's end.
void CommandBlock(const std::string&) {
    if (SubLetter() != 'A') return;
    do {
        ReadScreenLine();
    } while (!Engine().ScreenLine.empty());
}
