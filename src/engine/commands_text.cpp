// Text in fonts and Live Text windows.
// Until the module that does this work exists, the command reads exactly
// the lines that belong to it, so that none of them is taken for a command,
// and leaves ScreenLine as the finished command will.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"

// "t": text in fonts and Live Text windows.
//   "ti", "tl": one text line follows.   "tv": one line (speed and file).
//   "te": text lines up to a line "~" or the file's end.
//   "tn", "tp": printing of Live Text off and on.
void CommandText(const std::string&) {
    EngineState& e = Engine();
    switch (SubLetter()) {
    case 'i':
    case 'l':
    case 'v':
        ReadScreenLine();
        e.ScreenLine = kEmptyLine;
        break;
    case 'e':
        do {
            ReadScreenLine();
        } while (e.ScreenLine != "~" && Reader().BytesLeft > 0);
        break;
    case 'n':
        e.LiveTextPrintable = false;
        break;
    case 'p':
        e.LiveTextPrintable = true;
        break;
    default:
        break;
    }
}
