// Typed answers that lead to another screen.
// Until the module that does this work exists, the command reads exactly
// the lines that belong to it, so that none of them is taken for a command,
// and leaves ScreenLine as the finished command will.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"

// "Y": a typed-answer branch; the font line and the target line follow.
void CommandTypedAnswer(const std::string&) {
    SkipLines(2);
    Engine().ScreenLine = kEmptyLine;
}
