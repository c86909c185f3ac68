#include "engine/run_or_show.h"

#include "engine/engine_state.h"
#include "gfx/draw.h"
#include "services/events.h"
#include "services/upper_case.h"
#include "services/state.h"

EntryKind EntryKindOf(std::string_view commandText) {
    // A blank among the first three characters does not split.
    size_t blank = commandText.size() > 3 ? commandText.find(' ', 3) : std::string_view::npos;
    std::string_view name = commandText.substr(0, blank);
    if (name.size() <= 4) return EntryKind::ScreenFile;
    std::string extension = UpperCase(name.substr(name.size() - 4));
    if (extension == ".EXE" || extension == ".COM") return EntryKind::Program;
    if (extension == ".BAT") return EntryKind::BatchFile;
    if (extension == ".PCX" || extension == ".GIF") return EntryKind::Picture;
    return EntryKind::ScreenFile;
}

bool RunOrShow(const std::string& commandText, bool /*restoreVideo*/) {
    bool handled = EntryKindOf(commandText) != EntryKind::ScreenFile;
    Engine().ScreenLine = kEmptyLine;
    GfxSetColor(Display().CurrentColor);
    FlushInput();
    return handled;
}
