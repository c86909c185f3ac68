/*
 * Turns a screen line into a handler call. The letter list is spread once into a table of 256
 * entries, so the line's first byte is the index and finding a handler takes no search. Handlers
 * get their arguments through the shared ScreenLine and LinePos, which are set afresh for each
 * command.
 */
#include "engine/interpreter.h"

#include <array>

#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"

namespace {

struct CommandEntry {
    char letter;
    CommandHandler run;
};

// Letters are case-sensitive. "S" has no entry: a tune line is played at the
// start of the next call (PlayTune), once the following line shows whether
// the tune goes on.
constexpr CommandEntry kCommands[] = {
    {'A', CommandQuietExit},     {'a', CommandBarColors},
    {'B', CommandArc},           {'b', CommandResync},
    {'C', CommandCircle},        {'D', CommandWait},
    {'d', CommandDashedLine},    {'E', CommandEllipse},
    {'F', CommandPaint},         {'f', CommandFontProgram},
    {'H', CommandPicture},       {'h', CommandRunInTextMode},
    {'I', CommandInclude},       {'i', CommandSpeak},
    {'J', CommandJump},          {'j', CommandPointerHotspot},
    {'K', CommandBlock},         {'L', CommandLine},
    {'l', CommandLoop},          {'m', CommandVideoMode},
    {'n', CommandPaletteEntry},  {'O', CommandColor},
    {'P', CommandPoint},         {'Q', CommandSkipTwoLines},
    {'R', CommandRectangle},     {'r', CommandStatus},
    {'s', CommandRunInMode},     {'T', CommandThickness},
    {'t', CommandText},          {'U', CommandWaitForEvent},
    {'u', CommandSkipFinalWait}, {'v', CommandPlaySound},
    {'W', CommandPaletteFade},   {'w', CommandWipe},
    {'x', CommandPages},         {'Y', CommandTypedAnswer},
    {'y', CommandKeyHotspot},       {'Z', CommandRestorePalette},
    {'z', CommandRunInMode},
};

using DispatchTable = std::array<CommandHandler, 256>;

const DispatchTable& Dispatch() {
    static const DispatchTable table = [] {
        // Zero-initialised: letters without an entry stay null, which both functions below test
        // for.
        DispatchTable t{};
        // Without the cast, a byte above 127 could become a negative index where char is signed.
        for (const CommandEntry& c : kCommands) t[static_cast<unsigned char>(c.letter)] = c.run;
        return t;
    }();
    return table;
}

}  // namespace

void InterpretNextCommand(const std::string& searchPhrase) {
    EngineState& e = Engine();
    // Must come before the read, which clears ScreenLine and with it the tune line.
    PlayTune();
    ReadScreenLine();
    if (e.ScreenLine.empty()) e.ScreenLine = kEmptyLine;
    // Position 2 directly follows the letter; a handler with a sub-letter moves on to 3 itself, as
    // "w" does.
    e.LinePos = 2;
    CommandHandler run = Dispatch()[static_cast<unsigned char>(e.ScreenLine[0])];
    if (run) run(searchPhrase);
}

bool IsCommandLetter(char letter) { return letter == 'S' || Dispatch()[static_cast<unsigned char>(letter)] != nullptr; }
