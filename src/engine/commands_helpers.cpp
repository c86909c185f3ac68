/*
 * Lets command handlers pick text, a sub-letter and numbers out of the shared current line, or
 * read past following lines.
 */
#include "engine/commands.h"

#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"

// Positions count from 1: 3 on "h abc" gives "abc", and one past the end gives an empty string.
std::string TextFrom(int position) {
    const std::string& line = Engine().ScreenLine;
    if (position < 1 || static_cast<size_t>(position) > line.size()) return {};
    return line.substr(static_cast<size_t>(position) - 1);
}

char SubLetter() {
    const std::string& line = Engine().ScreenLine;
    return line.size() >= 2 ? line[1] : '\0';
}

// Fills slots from 1, leaving slot 0 alone; numbers beyond the array's size stay unread.
void ReadArgs(int count) {
    EngineState& e = Engine();
    for (int i = 1; i <= count && i < static_cast<int>(e.CommandArgs.size()); ++i) {
        e.CommandArgs[static_cast<size_t>(i)] = NextNumber();
    }
}

int16_t Arg(int index) { return Engine().CommandArgs[static_cast<size_t>(index)]; }

void SkipLines(int count) {
    for (int i = 0; i < count; ++i) ReadScreenLine();
}
