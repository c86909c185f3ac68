#include "shell/find_listing.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "engine/engine_state.h"
#include "engine/live_text_name.h"
#include "engine/reader.h"
#include "machine/cp437.h"
#include "machine/dos_files.h"
#include "machine/regular_file.h"
#include "services/upper_case.h"
#include "shell/find_rules.h"
#include "shell/live_text_scan.h"
#include "shell/player.h"
#include "shell/screen_list.h"
#include "shell/shell_state.h"

namespace {

constexpr const char* kFindOption = "--find";
constexpr const char* kDefaultList = "kalder.cfg";
constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;

struct Listing {
    std::string phrase;  // code page 437, upper case
    int screen = 0;
    bool found = false;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "kalder: %s\n", message.c_str());
    return kFindError;
}

void PrintHit(Listing& l, const std::string& file, int64_t line, std::string_view text) {
    const std::string row = std::to_string(l.screen) + '\t' + ListedFileName(file) + '\t' + std::to_string(line) +
                            '\t' + ListedText(text) + '\n';
    std::fwrite(row.data(), 1, row.size(), stdout);
    l.found = true;
}

// As the screen reader opens it: blanks at the end of the name do not count.
std::string ScreenFilePath(const std::string& name) {
    const size_t end = name.find_last_not_of(' ');
    return FindDosFile(end == std::string::npos ? std::string() : name.substr(0, end + 1));
}

// Reads the next line of the screen file; false for the empty line the
// reader makes of the line feed after the file's last line end. Find
// compares that one too, but it is no line of the file to list.
bool ReadFileLine() {
    const int32_t before = Reader().BytesLeft;
    ReadScreenLine();
    const ScreenReader& r = Reader();
    return !Engine().ScreenLine.empty() || r.BytesLeft > 0 || before - r.BytesLeft != 1 || r.lastByte != kLineFeed;
}

// The lines of one screen file as Find reads them, and every line of the
// Live Text files its windows show.
void ListScreen(Listing& l, const std::string& entry) {
    EngineState& e = Engine();
    SetText(e.ScreenFileName, entry, kFileNameLimit);
    const std::string path = ScreenFilePath(e.ScreenFileName);
    TextScanOptions counted;
    counted.countLines = true;
    OpenScreenFile();
    int64_t number = 0;
    while (Reader().BytesLeft > 0) {
        if (!ReadFileLine()) break;
        ++number;
        if (IsLiveTextCommand(e.ScreenLine)) {
            if (Reader().BytesLeft <= 0 || !ReadFileLine()) break;
            ++number;
            const std::string name = LiveTextFileName(e.ScreenLine);
            ScanLiveTextFile(
                name, l.phrase,
                [&](const TextHit& hit) {
                    PrintHit(l, FindDosFile(name), hit.lineNumber, hit.line);
                    return true;
                },
                counted);
        }
        if (ScreenLineHolds(e.ScreenLine, l.phrase)) PrintHit(l, path, number, e.ScreenLine);
    }
    CloseScreenFile();
}

// The screen list the argument names, in Shell(); nothing when it cannot
// be read (said on standard error).
std::optional<int> LoadScreens(const std::vector<std::string>& args) {
    ShellState& s = Shell();
    const std::string arg = args.empty() ? kDefaultList : args[0];
    if (!args.empty() && !NamesPresentation(UpperCase(arg))) {
        // A single screen file, as the player shows one.
        if (!FindSkipsEntry(arg)) {
            int64_t size = 0;
            const int fd = OpenRegularFile(ScreenFilePath(arg), size);
            if (fd < 0) return Fail("cannot read the screen file " + arg);
            close(fd);
        }
        s.ScreenList[1] = arg;
        s.ScreenCount = 1;
        return std::nullopt;
    }
    if (ReportUnusableList(arg)) return kFindError;
    if (!ReadScreenList(arg)) return Fail("cannot read the screen list " + arg);
    return std::nullopt;
}

}  // namespace

bool AsksForFindList(const std::vector<std::string>& words) {
    return !words.empty() && (words[0] == kFindOption || words[0].rfind(std::string(kFindOption) + "=", 0) == 0);
}

int PrintFindList(const std::vector<std::string>& words) {
    std::string typed;
    size_t next = 1;
    if (words[0] == kFindOption) {
        if (words.size() < 2) return Fail("--find needs a PHRASE (try --help)");
        typed = words[1];
        next = 2;
    } else {
        typed = words[0].substr(std::strlen(kFindOption) + 1);
    }
    if (words.size() > next + 1) return Fail("--find takes the PHRASE and at most one CONFIG-FILE (try --help)");
    if (typed.empty()) return Fail("--find needs a PHRASE that is not empty");
    std::optional<std::string> phrase = Utf8ToCp437(typed);
    if (!phrase) return Fail("the phrase holds a character that code page 437 lacks, so no screen can hold it");

    const std::vector<std::string> args(words.begin() + static_cast<long>(next), words.end());
    if (std::optional<int> failed = LoadScreens(args)) return *failed;
    Listing l;
    l.phrase = UpperCase(*phrase);
    const ShellState& s = Shell();
    for (l.screen = 1; l.screen <= s.ScreenCount; ++l.screen) {
        const std::string& entry = s.ScreenList[static_cast<size_t>(l.screen)];
        if (!FindSkipsEntry(entry)) ListScreen(l, entry);
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        return Fail(std::string("cannot write the list: ") + std::strerror(errno));
    }
    return l.found ? kFindFound : kFindNothing;
}

std::string ListedText(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (char ch : cp437) {
        const auto byte = static_cast<uint8_t>(ch);
        if (byte == kTab) out += ' ';
        else if (byte >= 32) AppendUtf8(out, Cp437ToUnicode(byte));
    }
    return out;
}

std::string ListedFileName(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (static_cast<uint8_t>(c) < 32) c = '?';
    }
    return out;
}
