// The index.html of an archived presentation: one page at a time, each
// screen's picture shown in the 4:3 shape of a PC monitor with its pointer
// hotspots as an image map, its other ways on (keys, jumps, typed answers)
// and its Live Text files as links, and Back, Contents and Next. It needs
// no script: the page shown is the one the address's fragment names (the
// first when none), by CSS alone.
#pragma once

#include <string>
#include <vector>

struct HtmlLink {
    std::string label;  // what the link says ("Key A", "Jump", ...)
    std::string text;   // the target as written ("about.scr")
    std::string href;   // "#05-about", "STORY.TXT", or "" when it leads nowhere
};

struct HtmlArea {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // mode pixels, corners inclusive
    std::string target;
    std::string href;
};

struct HtmlPage {
    std::string id;
    std::string title;
    std::string image;          // the PNG's file name, "" when the screen was not drawn
    int width = 0, height = 0;  // the picture's mode pixels
    std::vector<HtmlArea> areas;  // in the player's order: a later one wins where they overlap
    std::vector<HtmlLink> links;
};

// The whole document. `presentation` names it, in UTF-8 (a folder and a
// file name of this system); every other text comes from the presentation's
// files, in code page 437. `notes` are lines for the contents (screens
// without a page).
std::string IndexHtml(const std::string& presentation, const std::vector<HtmlPage>& pages,
                      const std::vector<std::string>& notes);

// The size at which a picture `width` mode pixels wide is shown, whatever
// its height: at least 640 pixels wide, three quarters of that high.
void DisplaySize(int width, int& shownWidth, int& shownHeight);

// Text made safe for HTML.
std::string EscapeHtml(const std::string& text);
