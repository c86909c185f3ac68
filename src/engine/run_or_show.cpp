#include "engine/run_or_show.h"

#include "engine/engine_state.h"
#include "engine/picture.h"
#include "gfx/draw.h"
#include "services/events.h"
#include "services/upper_case.h"
#include "services/state.h"

namespace {

// The program or picture name: the text up to its first blank at character
// 4 or later (a blank among the first three characters does not split).
std::string_view NameOf(std::string_view commandText) {
    size_t blank = commandText.size() > 3 ? commandText.find(' ', 3) : std::string_view::npos;
    return commandText.substr(0, blank);
}

}  // namespace

EntryKind EntryKindOf(std::string_view commandText) {
    std::string_view name = NameOf(commandText);
    if (name.size() <= 4) return EntryKind::ScreenFile;
    std::string extension = UpperCase(name.substr(name.size() - 4));
    if (extension == ".EXE" || extension == ".COM") return EntryKind::Program;
    if (extension == ".BAT") return EntryKind::BatchFile;
    if (extension == ".PCX" || extension == ".GIF") return EntryKind::Picture;
    return EntryKind::ScreenFile;
}

bool RunOrShow(const std::string& commandText, bool /*restoreVideo*/) {
    EntryKind kind = EntryKindOf(commandText);
    if (kind == EntryKind::Picture) ShowPicture(std::string(NameOf(commandText)), true, 0, 0);
    bool handled = kind != EntryKind::ScreenFile;
    Engine().ScreenLine = kEmptyLine;
    GfxSetColor(Display().CurrentColor);
    FlushInput();
    return handled;
}
