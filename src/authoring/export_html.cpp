/*
 * Builds the archive's index as one string, in which each page is a section and the style sheet
 * picks the one shown. IndexHtml joins picture, links and steps for each page and puts the
 * contents after them all. The helpers return finished pieces of HTML and keep no state, so a
 * page's id has to be the same text wherever it is used: as anchor, as map name and in the links
 * of its neighbours.
 */
#include "authoring/export_html.h"

#include <algorithm>

#include "machine/cp437.h"

namespace {

constexpr int kLeastShownWidth = 640;

// Only the page the fragment names is shown, or the first page when the
// fragment names none.
constexpr const char* kStyle = R"(body { background: #1c1c1c; color: #e0e0e0; font-family: sans-serif; margin: 1em; }
a { color: #8cc8ff; }
main > section { display: none; }
main > section:target { display: block; }
body:not(:has(main > section:target)) main > section:first-of-type { display: block; }
img { image-rendering: pixelated; display: block; margin: 0.5em 0; }
nav.steps a { margin-right: 1.5em; }
)";

// Converts before escaping: EscapeHtml works byte by byte, and the bytes of a multi-byte UTF-8
// character are all above 127, so none is mistaken for markup.
std::string Attribute(const std::string& text) { return EscapeHtml(Cp437ToUtf8(text)); }

// Mode pixels to the shown picture's pixels: the first pixel of `from`
// and the last of `to`, clipped to the picture.
int Scale(int from, int size, int shown) {
    // PictureHtml returns early for a page without an image, whose size stays 0, before this
    // division is reached.
    const long scaled = static_cast<long>(std::clamp(from, 0, size)) * shown / size;
    return static_cast<int>(std::clamp<long>(scaled, 0, shown));
}

std::string AreaHtml(const HtmlPage& page, const HtmlArea& a, int shownWidth, int shownHeight) {
    const int left = Scale(a.x1, page.width, shownWidth);
    const int top = Scale(a.y1, page.height, shownHeight);
    // The corner is inclusive, so the edge is the start of the next mode pixel less one. In a
    // 320-wide mode shown at 640, x2 = 9 gives 20 - 1 = 19, which covers both shown pixels of
    // column 9.
    const int right = Scale(a.x2 + 1, page.width, shownWidth) - 1;
    const int bottom = Scale(a.y2 + 1, page.height, shownHeight) - 1;
    // An area wholly off the picture collapses when clipped: x1 = x2 = 330 in that mode gives left
    // 640 and right 639.
    if (right < left || bottom < top) return {};
    return "<area shape=\"rect\" coords=\"" + std::to_string(left) + "," + std::to_string(top) + "," +
           std::to_string(right) + "," + std::to_string(bottom) + "\" href=\"" + EscapeHtml(a.href) + "\" alt=\"" +
           Attribute(a.target) + "\" title=\"" + Attribute(a.target) + "\">\n";
}

std::string PictureHtml(const HtmlPage& page) {
    if (page.image.empty()) return "<p>This screen could not be drawn.</p>\n";
    int shownWidth = 0, shownHeight = 0;
    DisplaySize(page.width, shownWidth, shownHeight);
    std::string html = "<img src=\"" + EscapeHtml(page.image) + "\" width=\"" + std::to_string(shownWidth) +
                       "\" height=\"" + std::to_string(shownHeight) + "\" alt=\"" + Attribute(page.title) + "\"";
    if (page.areas.empty()) return html + ">\n";
    html += " usemap=\"#map-" + EscapeHtml(page.id) + "\">\n<map name=\"map-" + EscapeHtml(page.id) + "\">\n";
    // The player takes the last hotspot that holds the pointer, a browser
    // the first area: the areas go in the other order.
    for (auto a = page.areas.rbegin(); a != page.areas.rend(); ++a) {
        if (!a->href.empty()) html += AreaHtml(page, *a, shownWidth, shownHeight);
    }
    return html + "</map>\n";
}

std::string LinksHtml(const HtmlPage& page) {
    if (page.links.empty()) return {};
    std::string html = "<ul>\n";
    for (const HtmlLink& link : page.links) {
        html += "<li>" + EscapeHtml(link.label) + ": ";
        // A target without a page or file, such as a program, is still named, as plain text.
        html += link.href.empty() ? Attribute(link.text)
                                  : "<a href=\"" + EscapeHtml(link.href) + "\">" + Attribute(link.text) + "</a>";
        html += "</li>\n";
    }
    return html + "</ul>\n";
}

std::string StepsHtml(const std::vector<HtmlPage>& pages, size_t i) {
    std::string html = "<nav class=\"steps\">";
    if (i > 0) html += "<a href=\"#" + EscapeHtml(pages[i - 1].id) + "\" rel=\"prev\">Back</a>";
    html += "<a href=\"#contents\">Contents</a>";
    if (i + 1 < pages.size()) html += "<a href=\"#" + EscapeHtml(pages[i + 1].id) + "\" rel=\"next\">Next</a>";
    return html + "</nav>\n";
}

std::string ContentsHtml(const std::vector<HtmlPage>& pages, const std::vector<std::string>& notes) {
    std::string html = "<section id=\"contents\">\n<h2>Contents</h2>\n<ol>\n";
    for (const HtmlPage& page : pages) {
        html += "<li><a href=\"#" + EscapeHtml(page.id) + "\">" + Attribute(page.title) + "</a></li>\n";
    }
    html += "</ol>\n";
    if (!notes.empty()) {
        html += "<p>Without a page:</p>\n<ul>\n";
        for (const std::string& note : notes) html += "<li>" + Attribute(note) + "</li>\n";
        html += "</ul>\n";
    }
    // Without pages the contents are the only section, and so the one the style shows.
    if (!pages.empty()) html += "<nav class=\"steps\"><a href=\"#" + EscapeHtml(pages.front().id) + "\">First screen</a></nav>\n";
    return html + "</section>\n";
}

}  // namespace

void DisplaySize(int width, int& shownWidth, int& shownHeight) {
    // The height follows from the shown width alone, so modes of any pixel shape fill the same 4:3
    // area: 320 gives 640 by 480, 800 gives 800 by 600.
    shownWidth = std::max(width, kLeastShownWidth);
    shownHeight = shownWidth * 3 / 4;
}

// Both kinds of quote are replaced too, so the result fits inside an attribute as well as between
// tags.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string IndexHtml(const std::string& presentation, const std::vector<HtmlPage>& pages,
                      const std::vector<std::string>& notes) {
    // The presentation's name is UTF-8 already, so it is only escaped; Attribute would convert it
    // a second time.
    std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       EscapeHtml(presentation) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n<h1>" +
                       EscapeHtml(presentation) + "</h1>\n<main>\n";
    for (size_t i = 0; i < pages.size(); ++i) {
        const HtmlPage& page = pages[i];
        html += "<section id=\"" + EscapeHtml(page.id) + "\">\n<h2>" + Attribute(page.title) + "</h2>\n";
        html += PictureHtml(page) + LinksHtml(page) + StepsHtml(pages, i) + "</section>\n";
    }
    // The contents must come after the pages, since the style falls back to the first section when
    // the fragment names none.
    html += ContentsHtml(pages, notes);
    return html + "</main>\n</body>\n</html>\n";
}
