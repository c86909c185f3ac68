/*
 * Tries file and program names with the player's own engine and search routines, and turns a
 * failure into a short reason. The checks of screens, pictures and fonts drive shared engine state
 * (the reader, the display, the loaded fonts), so they have side effects and must not run in the
 * middle of other work on that state. When a file did not open, WhyUnopened looks at the file
 * itself to find the reason.
 */
#include "authoring/name_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine_state.h"
#include "engine/picture.h"
#include "engine/reader.h"
#include "engine/run_or_show.h"
#include "engine/text.h"
#include "gfx/picture.h"
#include "machine/dos_files.h"
#include "machine/program_start.h"
#include "machine/regular_file.h"
#include "services/upper_case.h"

namespace {

// The font file name a text command loads: the font name and ".KGL", at
// most 80 characters.
constexpr size_t kFontPathLimit = 80;

constexpr const char* kNotFoundAnywhere =
    "would not be found (the player looks in the current folder, along PATH and in its own folder)";

// DOS ignores blanks at the end of a file name; the reader drops them too.
std::string WithoutTrailingBlanks(const std::string& name) {
    size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace

// Meant to be called after an attempt to open the file has failed; it makes no attempt of its own.
// A file that exists, is regular and is readable therefore gives "cannot be opened", and WhyNoFont
// compares with exactly that text.
std::string WhyUnopened(const std::string& name) {
    const std::string path = FindDosFile(name);
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0) return "not found";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    return access(path.c_str(), R_OK) == 0 ? "cannot be opened" : "cannot be read";
}

std::string WhyNoScreenFile(const std::string& name) {
    EngineState& e = Engine();
    const std::string kept = e.ScreenFileName;
    e.ScreenFileName = name;
    OpenScreenFile();
    const bool opened = Reader().file >= 0;
    CloseScreenFile();
    e.ScreenFileName = kept;
    return opened ? std::string() : WhyUnopened(WithoutTrailingBlanks(name));
}

std::string WhyNoPicture(const std::string& name) {
    ShowPicture(name, true, 0, 0);
    switch (Engine().PictureStatus) {
        case kPictureShown: return {};
        case kPictureCannotOpen: return WhyUnopened(UpperCase(name));
        default:
            return UpperCase(name).find(".GIF") != std::string::npos ? "cannot be shown: no GIF picture, or damaged"
                                                                      : "cannot be shown: no PCX picture, or damaged";
    }
}

std::string WhyNoFont(const std::string& fontName) {
    if (fontName == kBuiltInFont) return {};
    // Releasing the fonts first makes the empty text below load the font afresh; releasing them
    // again afterwards keeps the tried font from staying loaded.
    ReleaseFonts();
    DrawText("", fontName);
    // A font that does not load leaves the built-in one in its place.
    const bool loaded = Engine().FontName != kBuiltInFont;
    ReleaseFonts();
    if (loaded) return {};
    // A font name of 78 characters makes 82 with the extension and is cut to 80, so the file
    // looked up then ends in ".K".
    const std::string file = (fontName + ".KGL").substr(0, kFontPathLimit);
    std::string why = WhyUnopened(file);
    if (why == "cannot be opened") why = "is no font (too short)";
    return "file '" + file + "' " + why + ": the text is drawn in the built-in font";
}

std::string WhyNoLiveText(const std::string& name) {
    if (name.empty()) return "names no file";
    int64_t size = 0;
    // Only whether the file opens matters here; the size is filled in by the call and not used.
    const int fd = OpenRegularFile(FindDosFile(name), size);
    if (fd < 0) return WhyUnopened(name);
    close(fd);
    return {};
}

std::string WhyNoProgram(const std::string& commandText) {
    const std::string name(EntryNameOf(commandText));
    const std::vector<ProgramFolder> folders = ProgramFolders(true);
    if (!FindProgram(name, folders).empty()) return {};
    // A batch file runs through a command.com, or a program of its own name
    // stands in for it.
    if (EntryKindOf(commandText) == EntryKind::BatchFile && !FindProgram("command.com", folders).empty()) return {};
    return kNotFoundAnywhere;
}

std::string WhyNoFontProgram() {
    if (!FindProgram("lettrex.exe", {{".", StandIns::Any}}).empty()) return {};
    return "would not be found (the player looks for it in the current folder only)";
}
