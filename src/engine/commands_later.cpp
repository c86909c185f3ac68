// Commands whose work belongs to modules not written yet (pictures and video
// modes, text and Live Text, programs and sound files, block effects and
// wipes, hotspots and typed answers). Until those exist, each command reads
// exactly the lines that belong to it, so that none of them is taken for a
// command, and leaves ScreenLine as the finished command will.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"

// "H": a picture; the line is all.
void CommandPicture(const std::string&) { Engine().ScreenLine = "  "; }

// "K": block effects. "KA" (animation) is followed by path lines up to an
// empty line or the file's end.
void CommandBlock(const std::string&) {
    if (SubLetter() != 'A') return;
    do {
        ReadScreenLine();
    } while (!Engine().ScreenLine.empty());
}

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
        e.ScreenLine = "  ";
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

// "Y": a typed-answer branch; the font line and the target line follow.
void CommandTypedAnswer(const std::string&) {
    SkipLines(2);
    Engine().ScreenLine = "  ";
}

// "f", "h", "i", "j", "m", "s", "v", "W", "w", "y", "z": single lines.
void CommandOneLine(const std::string&) {}
