#include "engine/run_or_show.h"

#include "engine/engine_state.h"
#include "engine/picture.h"
#include "gfx/draw.h"
#include "gfx/mouse.h"
#include "machine/program_start.h"
#include "services/events.h"
#include "services/upper_case.h"
#include "services/state.h"
#include "services/video_mode.h"

// A blank among the first three characters does not split.
std::string_view EntryNameOf(std::string_view commandText) {
    size_t blank = commandText.size() > 3 ? commandText.find(' ', 3) : std::string_view::npos;
    return commandText.substr(0, blank);
}

namespace {

// Everything after the blank that ends the name.
std::string_view ArgumentsOf(std::string_view commandText) {
    std::string_view name = EntryNameOf(commandText);
    return name.size() < commandText.size() ? commandText.substr(name.size() + 1) : std::string_view();
}

// A batch file runs through a "command.com" found like any program, with
// "/c NAME ARGS". Linux has no such interpreter of its own; where the
// author or the viewer provides none, the batch file is taken for the
// program it stands for: a native program of its name (a script with
// execute permission) or of its base name where stand-ins are allowed, with
// the arguments as given.
int StartBatchFile(const std::string& name, std::string_view arguments,
                   const std::vector<ProgramFolder>& folders) {
    std::string interpreter = FindProgram("command.com", folders);
    if (interpreter.empty()) return StartProgramAndWait(FindProgram(name, folders), SplitArguments(arguments));
    std::vector<std::string> words = {"/c", name};
    for (std::string& word : SplitArguments(arguments)) words.push_back(std::move(word));
    return StartProgramAndWait(interpreter, words);
}

// Runs the program or batch file, in text mode with `restoreVideo`, and
// leaves the start's DOS error code in NumberError.
void RunProgramEntry(EntryKind kind, std::string_view commandText, bool restoreVideo) {
    DisplayState& d = Display();
    uint8_t mode = d.VideoMode;
    if (restoreVideo) SetVideoMode(3);
    std::string name(EntryNameOf(commandText));
    std::vector<ProgramFolder> folders = ProgramFolders(true);
    int code = kind == EntryKind::BatchFile
                   ? StartBatchFile(name, ArgumentsOf(commandText), folders)
                   : StartProgramAndWait(FindProgram(name, folders), SplitArguments(ArgumentsOf(commandText)));
    d.MouseButtons = static_cast<int16_t>(GfxMouseInit());
    if (restoreVideo) SetVideoMode(mode);
    // The mode change reports its own status in the same word; the start's
    // code is the one a screen asks about afterwards.
    Shared().NumberError = static_cast<int16_t>(code);
}

}  // namespace

EntryKind EntryKindOf(std::string_view commandText) {
    std::string_view name = EntryNameOf(commandText);
    if (name.size() <= 4) return EntryKind::ScreenFile;
    std::string extension = UpperCase(name.substr(name.size() - 4));
    if (extension == ".EXE" || extension == ".COM") return EntryKind::Program;
    if (extension == ".BAT") return EntryKind::BatchFile;
    if (extension == ".PCX" || extension == ".GIF") return EntryKind::Picture;
    return EntryKind::ScreenFile;
}

bool RunOrShow(const std::string& commandText, bool restoreVideo) {
    EntryKind kind = EntryKindOf(commandText);
    if (kind == EntryKind::Picture) ShowPicture(std::string(EntryNameOf(commandText)), true, 0, 0);
    if (kind == EntryKind::Program || kind == EntryKind::BatchFile) RunProgramEntry(kind, commandText, restoreVideo);
    bool handled = kind != EntryKind::ScreenFile;
    Engine().ScreenLine = kEmptyLine;
    GfxSetColor(Display().CurrentColor);
    FlushInput();
    return handled;
}
