/*
 * Walks a presentation breadth first, from its screen list or single screen and the Goto index.
 * Entry tests each starting name and queues the screen files; Run takes them off the queue, has
 * WalkScreenFile gather what their lines name, and passes those names to Target, which may queue
 * more. The map of files doubles as the record of what was visited, so screens that lead back to
 * each other do not keep the walk going. Unreached compares the folder with that map and so has to
 * come after Run. LinksOf works later, from the gathered facts.
 */
#include "authoring/presentation_walk.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <set>

#include "authoring/name_checks.h"
#include "authoring/screen_file_walk.h"
#include "engine/engine_state.h"
#include "engine/run_or_show.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "services/upper_case.h"
#include "shell/shell_state.h"

namespace {

constexpr int kCtrlZ = 26;
constexpr const char* kDefaultList = "kalder.cfg";
constexpr const char* kScreenExtension = ".scr";
// Includes the player follows inside one another.
constexpr int kIncludeDepth = 16;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string WithoutTrailingBlanks(const std::string& name) {
    size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// ".CFG" anywhere after the first character, in any case, names a list.
bool NamesList(const std::string& argument) {
    const size_t at = UpperCase(argument).find(".CFG");
    return at != std::string::npos && at >= 1;
}

struct ListEntry {
    std::string name;     // the first 12 characters of the line
    std::string written;  // the whole line, when it is longer
    int line = 1;
};

// The lines of the screen list as the player reads them (a CR, a CR LF or
// a lone LF ends a line, Ctrl-Z ends the file, empty lines are skipped),
// each with its line number. Every line is kept, also beyond the 132 the
// player reads, so that those can be pointed at.
bool ReadListLines(const std::string& path, std::vector<ListEntry>& entries) {
    FILE* f = OpenRegularFileStream(FindDosFile(path));
    if (!f) return false;
    ListEntry entry;
    int c = 0;
    // Ends the current line. An empty line adds no entry but still moves the line number on, so
    // findings point at the right line of the file.
    auto endLine = [&] {
        if (!entry.written.empty()) {
            entry.name = entry.written.substr(0, kScreenNameLength);
            // From here on `written` is filled only for a line that was cut: "LONGSCREEN1.SCR"
            // keeps `name` "LONGSCREEN1." and the whole line, while "MENU.SCR" leaves `written`
            // empty.
            if (entry.written.size() <= kScreenNameLength) entry.written.clear();
            entries.push_back(entry);
        }
        entry = ListEntry{{}, {}, entry.line + 1};
    };
    while ((c = std::fgetc(f)) != EOF && c != kCtrlZ) {
        MachineKeepAlive();
        if (c == '\r') {
            // Looks one character ahead so that CR LF counts as one line end; any other character
            // goes back to be read as the start of the next line.
            int next = std::fgetc(f);
            if (next != '\n' && next != EOF) std::ungetc(next, f);
            endLine();
        } else if (c == '\n') {
            // Characters past 256 are dropped. The name needs only the first few, and the rest
            // serves the message alone.
            endLine();
        } else if (entry.written.size() < 256) {
            entry.written += static_cast<char>(c);
        }
    }
    // Takes in a last line that has no line end; after a file that ends with one, the buffer is
    // empty and nothing is added.
    endLine();
    std::fclose(f);
    return true;
}

// The state of one walk: the queue of screen files still to read, and the caller's facts, held by
// reference, so they must outlive this object.
class Walk {
public:
    explicit Walk(PresentationFacts& facts) : facts_(facts) {}

    // An entry of the list (or the single screen): a screen, a program or a
    // picture, as RunScreen tells them apart.
    void Entry(const std::string& where, int line, const std::string& name, const std::string& written) {
        const std::string cut = written.empty() ? "" : " (the line is cut to 12 characters from " + Quoted(written) + ")";
        switch (EntryKindOf(name)) {
            case EntryKind::Program:
            case EntryKind::BatchFile: {
                const std::string why = WhyNoProgram(name);
                if (!why.empty()) Report(where, line, "program " + Quoted(std::string(EntryNameOf(name))) + " " + why);
                return;
            }
            case EntryKind::Picture: {
                const std::string why = WhyNoPicture(std::string(EntryNameOf(name)));
                if (!why.empty()) Report(where, line, "picture " + Quoted(name) + " " + why + cut);
                return;
            }
            case EntryKind::ScreenFile: {
                const std::string why = WhyNoScreenFile(name);
                if (!why.empty()) {
                    Report(where, line, "screen file " + Quoted(name) + " " + why + cut);
                } else {
                    Enqueue(name);
                }
                return;
            }
        }
    }

    // Does not look for duplicates; Run drops a name whose file was already walked.
    void Enqueue(const std::string& name) { queue_.push_back(name); }

    // Every screen file reached, each once, with what its lines name.
    void Run() {
        while (!queue_.empty()) {
            const std::string name = queue_.front();
            queue_.pop_front();
            const std::string key = FileKey(name);
            // The key is the resolved path, so "MENU.SCR" and "menu.scr" that find the same file
            // count as one screen, and the second is skipped.
            if (key.empty() || facts_.files.count(key)) continue;
            ScreenFileFacts& file = facts_.files[key];
            // Must be set before the walk, because the findings of WalkScreenFile carry this path
            // as their file.
            file.path = FindDosFile(WithoutTrailingBlanks(name));
            std::vector<NamedScreen> named;
            WalkScreenFile(name, file, facts_.findings, named);
            // The names are tested only now that the file is closed: testing a screen name opens
            // it through the one shared reader, which would lose the place in the file being
            // walked.
            for (const NamedScreen& n : named) Target(file.path, n);
        }
    }

    // Screen files in the folder that nothing leads to.
    void Unreached() {
        DIR* dir = opendir(".");
        if (!dir) return;
        // A sorted set, so the findings come in the same order whatever order the folder is read
        // in.
        std::set<std::string> names;
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const size_t n = std::string(kScreenExtension).size();
            if (name.size() > n && strcasecmp(name.c_str() + name.size() - n, kScreenExtension) == 0) {
                names.insert(name);
            }
        }
        closedir(dir);
        for (const std::string& name : names) {
            struct stat st {};
            if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (facts_.files.count(FileKey(name))) continue;
            Report(name, 1,
                   "nothing leads to this screen: no screen list entry, hotspot, jump, typed answer or include "
                   "names it");
        }
    }

    void Report(const std::string& file, int line, const std::string& message) {
        facts_.findings.push_back({file, line, message});
    }

private:
    // A name a line leads to: "STOP", a program, a picture or a screen.
    void Target(const std::string& file, const NamedScreen& n) {
        const std::string cut =
            n.written.empty() ? "" : " (cut to " + std::to_string(n.name.size()) + " characters from " + Quoted(n.written) + ")";
        if (n.name.empty()) {
            Report(file, n.line, n.what + " names no screen");
            return;
        }
        // "STOP" is a word of its own only as a target; after an include it is a file name like
        // others.
        if (!n.include && n.name == "STOP") return;
        std::string why;
        // An include is tested as a screen file whatever its name looks like, so the kind is not
        // taken from the name.
        switch (n.include ? EntryKind::ScreenFile : EntryKindOf(n.name)) {
            case EntryKind::Program:
            case EntryKind::BatchFile: why = WhyNoProgram(n.name); break;
            case EntryKind::Picture: why = WhyNoPicture(std::string(EntryNameOf(n.name))); break;
            case EntryKind::ScreenFile:
                why = WhyNoScreenFile(n.name);
                // A hotspot beyond the player's limit has its name tested but is not followed, so
                // a screen that only such a hotspot names is still reported as unreached.
                if (why.empty() && n.followed) Enqueue(n.name);
                break;
        }
        if (!why.empty()) Report(file, n.line, n.what + " " + Quoted(n.name) + cut + " " + why);
    }

    PresentationFacts& facts_;
    std::deque<std::string> queue_;
};

void ReadList(const std::string& list, Walk& walk, PresentationFacts& facts, const std::vector<ListEntry>& lines) {
    const std::string where = FindDosFile(list);
    if (lines.empty()) walk.Report(where, 1, "the screen list names no screen");
    for (size_t i = 0; i < lines.size(); ++i) {
        const ListEntry& entry = lines[i];
        // With 135 names this stops at index 132, the 133rd name, and reports it "and the 2 after
        // it". The names from there on are neither tested nor queued.
        if (i == static_cast<size_t>(kMaxScreens)) {
            walk.Report(where, entry.line,
                        "the player reads 132 names: this one and the " + std::to_string(lines.size() - i - 1) +
                            " after it are never shown");
            break;
        }
        facts.screenList.push_back(entry.name);
        walk.Entry(where, entry.line, entry.name, entry.written);
    }
}

}  // namespace

std::string FileKey(const std::string& name) {
    const std::string path = FindDosFile(WithoutTrailingBlanks(name));
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    char resolved[PATH_MAX];
    // Resolving links gives one key to a file reached by different paths; if that fails, the path
    // as found serves as the key.
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

const ScreenFileFacts* PresentationFacts::FileFor(const std::string& name) const {
    if (name == "STOP" || EntryKindOf(name) != EntryKind::ScreenFile) return nullptr;
    auto it = files.find(FileKey(name));
    return it == files.end() ? nullptr : &it->second;
}

namespace {

// Merges the links of the included files into those of `file`. With links A, B, C and an include
// whose linksBefore is 1 and which holds X, the result is A, X, B, C. `next` keeps the place
// across includes, so each own link goes out once.
void CollectLinks(const PresentationFacts& facts, const ScreenFileFacts& file, int depth,
                  std::vector<ScreenLink>& out) {
    size_t next = 0;
    for (const ScreenFileFacts::Include& include : file.includes) {
        for (; next < include.linksBefore; ++next) out.push_back(file.links[next]);
        const ScreenFileFacts* included = facts.FileFor(include.name);
        // The depth limit also ends the recursion for a file that includes itself, directly or
        // through others.
        if (included && depth < kIncludeDepth) CollectLinks(facts, *included, depth + 1, out);
    }
    for (; next < file.links.size(); ++next) out.push_back(file.links[next]);
}

}  // namespace

std::vector<ScreenLink> PresentationFacts::LinksOf(const std::string& name) const {
    std::vector<ScreenLink> links;
    if (const ScreenFileFacts* file = FileFor(name)) CollectLinks(*this, *file, 0, links);
    return links;
}

bool WalkPresentation(const std::string& argument, const std::string& gotoScreen, PresentationFacts& facts,
                      std::string& why) {
    // Clears what an earlier walk left, so the caller may pass the same facts again.
    facts = PresentationFacts{};
    Walk walk(facts);
    if (argument.empty() || NamesList(argument)) {
        facts.listFile = argument.empty() ? kDefaultList : argument;
        std::vector<ListEntry> lines;
        if (!ReadListLines(facts.listFile, lines)) {
            why = "no screen list: " + facts.listFile + " " + WhyUnopened(facts.listFile);
            return false;
        }
        ReadList(facts.listFile, walk, facts, lines);
    } else {
        why = WhyNoScreenFile(argument);
        // A program or picture may also be given alone; its trouble becomes a finding through
        // Entry instead of ending the walk. So `why` has a meaning only when the result is false.
        if (EntryKindOf(argument) == EntryKind::ScreenFile && !why.empty()) {
            why = "screen file " + argument + " " + why;
            return false;
        }
        facts.screenList.push_back(argument);
        walk.Entry(argument, 1, argument, "");
    }
    // A Goto index that does not open is no finding; gotoScreen just stays empty.
    if (WhyNoScreenFile(gotoScreen).empty()) {
        facts.gotoScreen = gotoScreen;
        walk.Enqueue(gotoScreen);
    }
    walk.Run();
    walk.Unreached();
    return true;
}
