/*
 * Lays out the pages of an archive from the facts of the walk. The Planner's constructor collects
 * the keys of the whole screen list first, so that Follow can leave a listed screen to its own
 * place instead of adding it under the screen that leads to it. Plan then adds the entries with
 * what they lead to, and names the pages last, when their count is known. PageOf compares the same
 * keys to find the page of a link.
 */
#include "authoring/export_plan.h"

#include <algorithm>
#include <set>

#include "engine/run_or_show.h"
#include "hosts/screenshot.h"

namespace {

// The file a screen or picture name shows, or "" for programs, "STOP" and
// names that find no file.
std::string KeyOf(const PresentationFacts& facts, const std::string& name) {
    switch (EntryKindOf(name)) {
        case EntryKind::Picture: return FileKey(std::string(EntryNameOf(name)));
        case EntryKind::ScreenFile: return facts.FileFor(name) ? FileKey(name) : std::string();
        default: return {};
    }
}

class Planner {
public:
    explicit Planner(const PresentationFacts& facts) : facts_(facts) {
        for (const std::string& name : facts.screenList) {
            const std::string key = KeyOf(facts, name);
            if (!key.empty()) listKeys_.insert(key);
        }
    }

    ExportPlan Plan() {
        for (size_t i = 0; i < facts_.screenList.size(); ++i) {
            const std::string& name = facts_.screenList[i];
            const std::string key = KeyOf(facts_, name);
            const int number = static_cast<int>(i) + 1;
            if (key.empty()) {
                plan_.notShown.push_back(std::to_string(number) + ": " + name);
                continue;
            }
            // seen_ is not asked here: a screen listed twice gets two pages, but the screens it
            // leads to are added only after the first.
            Add(name, key, number, "");
            Follow(name);
        }
        if (!facts_.gotoScreen.empty()) {
            const std::string key = KeyOf(facts_, facts_.gotoScreen);
            // The Goto index gets a page of its own only when neither the list nor a link has
            // given it one.
            if (!key.empty() && !seen_.count(key) && !listKeys_.count(key)) {
                Add(facts_.gotoScreen, key, 0, "");
                plan_.pages.back().gotoIndex = true;
            }
        }
        NamePages();
        return plan_;
    }

private:
    void Add(const std::string& name, const std::string& key, int number, const std::string& from) {
        ExportPage page;
        page.name = name;
        page.key = key;
        page.listNumber = number;
        page.reachedFrom = from;
        plan_.pages.push_back(page);
        seen_.insert(key);
    }

    // The screens outside the list that `name` leads to, each once (so the
    // recursion is as deep as the files are many at most).
    void Follow(const std::string& name) {
        for (const ScreenLink& link : facts_.LinksOf(name)) {
            if (!link.counts || link.target == "STOP") continue;
            const std::string key = KeyOf(facts_, link.target);
            if (key.empty() || listKeys_.count(key) || seen_.count(key)) continue;
            // Add marks the key as seen before the recursion, so two unlisted screens that lead to
            // each other are added once each and Follow ends.
            Add(link.target, key, 0, name);
            Follow(link.target);
        }
    }

    void NamePages() {
        // Numbers of one width, so that the pictures sort in page order.
        const size_t width = std::max<size_t>(2, std::to_string(plan_.pages.size()).size());
        for (size_t i = 0; i < plan_.pages.size(); ++i) {
            std::string number = std::to_string(i + 1);
            number.insert(0, width - number.size(), '0');
            plan_.pages[i].id = number + "-" + ScreenshotStem(plan_.pages[i].name, "screen");
        }
    }

    const PresentationFacts& facts_;
    std::set<std::string> listKeys_;
    std::set<std::string> seen_;
    ExportPlan plan_;
};

}  // namespace

int ExportPlan::PageOf(const std::string& target) const {
    if (target == "STOP") return -1;
    const std::string key = EntryKindOf(target) == EntryKind::Picture ? FileKey(std::string(EntryNameOf(target)))
                                                                      : FileKey(target);
    // A program's name may well have a key, so the kind of the entry is tested too.
    if (key.empty() || EntryKindOf(target) == EntryKind::Program || EntryKindOf(target) == EntryKind::BatchFile) {
        return -1;
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

ExportPlan PlanExport(const PresentationFacts& facts) { return Planner(facts).Plan(); }
