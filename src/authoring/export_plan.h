// Which screens an archive of a presentation holds, in which order, and
// where each link leads: the screen list's screens and pictures in order,
// each followed by the screens outside the list that its hotspots, jumps
// and typed answers lead to (each once, depth first), and last the Goto
// index. Programs are named but have no page.
#pragma once

#include <string>
#include <vector>

#include "authoring/presentation_walk.h"

struct ExportPage {
    std::string name;         // the screen or picture, as the player names it
    std::string id;           // "03-rainbow": the name of its picture and its anchor
    int listNumber = 0;       // its number in the screen list, 0 outside it
    bool gotoIndex = false;   // the screen shown behind the Goto prompt
    std::string reachedFrom;  // for a page outside the list: the screen that leads to it
    std::string key;          // FileKey of its file
};

struct ExportPlan {
    std::vector<ExportPage> pages;
    // Screen list entries that are programs ("4: GAME.EXE") or name no file.
    std::vector<std::string> notShown;

    // The page `target` leads to (for a screen of the list, its first
    // entry), or -1 when it leads to none.
    int PageOf(const std::string& target) const;
};

ExportPlan PlanExport(const PresentationFacts& facts);
