/*
 * Draws the planned screens of a presentation to PNG files, copies its Live Text files and writes
 * the index that ties them together. RunExport first walks the presentation under a quiet player
 * to collect the facts. Export plans the pages from these, starts the player again and draws page
 * by page, keeping an HtmlPage for each; the index is made from those records at the end. A failed
 * write is reported and spoils the exit status, but the remaining pages are still made.
 */
#include "authoring/export_mode.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

#include "authoring/check_mode.h"
#include "authoring/export_html.h"
#include "authoring/export_plan.h"
#include "authoring/presentation_walk.h"
#include "authoring/quiet_player.h"
#include "authoring/text_export.h"
#include "engine/engine_state.h"
#include "engine/screen.h"
#include "gfx/mode.h"
#include "hosts/png_writer.h"
#include "machine/file_replace.h"
#include "machine/frame.h"
#include "machine/machine.h"
#include "services/events.h"
#include "services/pointer.h"
#include "shell/shell_state.h"

namespace {

// Bounds the recursion of CollectLiveText, which would not end by itself for files that include
// each other.
constexpr int kIncludeDepth = 16;

// When ok and busy are both false, the picture could not be written, and AddPage counts that as a
// failure of the export.
struct Drawn {
    bool ok = false;
    bool busy = false;  // left out for running past its time, not for a failed write
    int width = 0, height = 0;
};

// Draws one screen as ShowScreen does, without the wait for a hotspot and
// without following its jumps, and writes what the viewer would see. A
// screen that runs past the host's budget is left out, and the player
// starts afresh for the next one.
Drawn DrawPage(QuietHost& host, const ExportPage& page, const std::string& path, std::string& error) {
    Drawn drawn;
    host.StartScreen();
    Frame frame;
    try {
        FlushInput();
        HidePointer();
        // With KeepScreen set the erase is skipped and the screen is drawn over what the display
        // still holds, so the order in which pages are drawn can matter.
        if (!Engine().KeepScreen) GfxErase();
        SetText(Engine().ScreenFileName, page.name, kFileNameLimit);
        RunScreen("");
        // The screen may have shown the pointer again, and the picture should not hold it.
        HidePointer();
        ComposeFrame(Pc(), frame);
    } catch (const ProgramEnd& end) {
        // Only a screen that ran out of time is handled here; a closed player ends the whole
        // export, as nothing further up in this code catches it.
        if (end.closed) throw;
        error = page.name + ": the screen was still busy after its time; it is left out";
        // The exception left RunScreen midway, so its state is not reused for the next page.
        StartQuietPlayer(host);
        drawn.busy = true;
        return drawn;
    }
    if (!WriteIndexedPng(path, frame, error)) return drawn;
    drawn = {true, false, frame.width, frame.height};
    return drawn;
}

// A file name for a Live Text file in the archive: its own name with
// awkward characters replaced, ending in ".txt".
std::string TextFileName(const std::string& name, std::set<std::string>& taken) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    std::string base = name.substr(name.find_last_of("/\\") + 1);
    for (char& c : base) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) c = '_';
    }
    // An empty name becomes "text", and ".txt" becomes "text.txt", so no archived file starts with
    // a dot.
    if (base.empty() || base[0] == '.') base = "text" + base;
    const bool endsTxt = base.size() >= 4 && strcasecmp(base.c_str() + base.size() - 4, ".txt") == 0;
    std::string stem = endsTxt ? base.substr(0, base.size() - 4) : base;
    std::string extension = endsTxt ? base.substr(base.size() - 4) : ".txt";
    std::string candidate = stem + extension;
    // The number goes before the extension: a second "README.TXT" becomes "README-2.TXT".
    for (int n = 2; taken.count(candidate) || candidate == "index.html"; ++n) {
        candidate = stem + "-" + std::to_string(n) + extension;
    }
    taken.insert(candidate);
    return candidate;
}

// Lists the file's own Live Text first, then that of its includes, depth first. A name met twice
// is listed twice; TextFile sees to it that the copy is shared.
void CollectLiveText(const PresentationFacts& facts, const ScreenFileFacts& file, int depth,
                     std::vector<std::string>& out) {
    for (const std::string& name : file.liveText) out.push_back(name);
    if (depth >= kIncludeDepth) return;
    for (const ScreenFileFacts::Include& include : file.includes) {
        if (const ScreenFileFacts* included = facts.FileFor(include.name)) {
            CollectLiveText(facts, *included, depth + 1, out);
        }
    }
}

std::string KeyLabel(uint8_t key) {
    if (key == 13) return "Enter";
    if (key == 27) return "Esc";
    // Space is left out of the printable range, as it would give a blank label; it reads "key code
    // 32".
    if (key > 32 && key < 127) return std::string(1, static_cast<char>(key));
    return "key code " + std::to_string(key);
}

// The presentation's folder names it better than its list, which is
// mostly "kalder.cfg".
std::string FolderName() {
    char path[PATH_MAX];
    if (!getcwd(path, sizeof path)) return "presentation";
    const std::string folder = path;
    const std::string name = folder.substr(folder.find_last_of('/') + 1);
    // In the root folder nothing follows the slash, so the title uses "/" itself.
    return name.empty() ? folder : name;
}

std::string PageTitle(const ExportPage& page) {
    if (page.listNumber > 0) return "Screen " + std::to_string(page.listNumber) + ": " + page.name;
    if (page.gotoIndex) return "Goto index: " + page.name;
    return page.name + " (from " + page.reachedFrom + ")";
}

// Holds what one export gathers: the page records, the archived texts and whether all writes
// succeeded. The facts are kept by reference and must outlive it. Run adds to these members
// without clearing them, so an object serves for one run.
class Export {
public:
    Export(const std::string& dir, const PresentationFacts& facts) : dir_(dir), facts_(facts), plan_(PlanExport(facts)) {}

    bool Run(QuietHost& host) {
        StartQuietPlayer(host);
        for (const ExportPage& page : plan_.pages) AddPage(host, page);
        MachineShutdown();
        std::string error;
        std::vector<std::string> notes;
        for (const std::string& n : plan_.notShown) notes.push_back("Screen " + n);
        // Without a list file the first screen names the presentation; front() needs the list to
        // hold at least one entry.
        const std::string title = FolderName() + ": " + (facts_.listFile.empty() ? facts_.screenList.front() : facts_.listFile);
        if (!ReplaceFile(dir_ + "/index.html", IndexHtml(title, pages_, notes), error)) {
            Fail("index.html: " + error);
        }
        std::fprintf(stderr, "kalder: %zu screen%s and %zu Live Text file%s written to %s\n", drawnCount_,
                     drawnCount_ == 1 ? "" : "s", texts_.size(), texts_.size() == 1 ? "" : "s", dir_.c_str());
        return ok_;
    }

private:
    void Fail(const std::string& message) {
        std::fprintf(stderr, "kalder: %s\n", message.c_str());
        ok_ = false;
    }

    void AddPage(QuietHost& host, const ExportPage& page) {
        HtmlPage html;
        html.id = page.id;
        html.title = PageTitle(page);
        std::string error;
        const Drawn drawn = DrawPage(host, page, dir_ + "/" + page.id + ".png", error);
        if (drawn.ok) {
            html.image = page.id + ".png";
            html.width = drawn.width;
            html.height = drawn.height;
            ++drawnCount_;
        } else if (drawn.busy) {
            std::fprintf(stderr, "kalder: %s\n", error.c_str());
        } else {
            Fail(error);
        }
        // The page is recorded even when its picture is missing, because links and the Back and
        // Next steps rely on every planned page having its section.
        AddLinks(page, html);
        pages_.push_back(html);
    }

    // Looks the target up in the finished plan, not in pages_, so a link can lead to a page that
    // has yet to be drawn.
    std::string Href(const std::string& target) const {
        const int i = plan_.PageOf(target);
        return i < 0 ? std::string() : "#" + plan_.pages[static_cast<size_t>(i)].id;
    }

    void AddLinks(const ExportPage& page, HtmlPage& html) {
        for (const ScreenLink& link : facts_.LinksOf(page.name)) {
            if (!link.counts) continue;
            switch (link.kind) {
                case LinkKind::Hotspot:
                    // A hotspot goes in twice, as an area of the picture and as a line in the
                    // list, so it can still be followed when the picture is missing.
                    html.areas.push_back({link.x1, link.y1, link.x2, link.y2, link.target, Href(link.target)});
                    html.links.push_back({"Hotspot", link.target, Href(link.target)});
                    break;
                case LinkKind::KeyHotspot:
                    html.links.push_back({"Key " + KeyLabel(link.key), link.target, Href(link.target)});
                    break;
                case LinkKind::Jump: html.links.push_back({"Goes on to", link.target, Href(link.target)}); break;
                case LinkKind::Answer:
                    html.links.push_back({"An answer holding \"" + link.expected + "\"", link.target, Href(link.target)});
                    break;
            }
        }
        if (const ScreenFileFacts* file = facts_.FileFor(page.name)) {
            for (const std::string& program : file->programs) html.links.push_back({"Runs", program, ""});
            std::vector<std::string> texts;
            CollectLiveText(facts_, *file, 0, texts);
            for (const std::string& name : texts) html.links.push_back({"Live Text", name, TextFile(name)});
        }
    }

    // The archived copy of a Live Text file, written once however many
    // screens show it; "" when it cannot be read.
    std::string TextFile(const std::string& name) {
        const std::string key = FileKey(name);
        // A name without a key gets no copy, and the page lists it without a link.
        if (key.empty()) return {};
        auto it = texts_.find(key);
        if (it != texts_.end()) return it->second;
        const std::string file = TextFileName(name, takenTextNames_);
        std::string error;
        if (!ExportLiveText(name, dir_ + "/" + file, error)) {
            Fail(error);
            // The failure is remembered as an empty name, so other screens showing the same file
            // neither try nor report it again.
            return texts_[key] = "";
        }
        return texts_[key] = file;
    }

    const std::string dir_;
    const PresentationFacts& facts_;
    const ExportPlan plan_;
    std::vector<HtmlPage> pages_;
    std::map<std::string, std::string> texts_;  // FileKey -> archived file name
    std::set<std::string> takenTextNames_;
    size_t drawnCount_ = 0;
    bool ok_ = true;
};

}  // namespace

int RunExport(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) {
        std::fprintf(stderr, "kalder: --export takes a folder to write to, then a configuration or screen file\n");
        return kUsageStatus;
    }
    const std::string& dir = args[0];
    QuietHost host;
    StartQuietPlayer(host);
    host.StartScreen(false);
    PresentationFacts facts;
    std::string why;
    if (!WalkPresentation(args.size() > 1 ? args[1] : "", Shell().gotoScreenName, facts, why)) {
        std::fprintf(stderr, "kalder: %s\n", why.c_str());
        return kNoInputStatus;
    }
    // The folder is made only after the walk succeeded, so a mistyped configuration leaves none
    // behind. One that exists is used as it is, and mkdir makes only the last part of the path.
    if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "kalder: cannot make the folder %s: %s\n", dir.c_str(), std::strerror(errno));
        return kCannotWriteStatus;
    }
    // Faults do not stop the export; the message only points to the mode that lists them.
    if (!facts.findings.empty()) {
        std::fprintf(stderr, "kalder: 'kalder --check' finds %zu fault%s in this presentation\n", facts.findings.size(),
                     facts.findings.size() == 1 ? "" : "s");
    }
    return Export(dir, facts).Run(host) ? 0 : kCannotWriteStatus;
}
