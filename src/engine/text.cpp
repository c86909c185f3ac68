/*
 * Draws and measures text in the font recorded in the engine state. FontName and FontLoaded
 * together tell what the kit holds: UseFont sets both, while ReleaseFonts clears only the flag, so
 * the next draw or width measurement loads a loadable font again. Drawing expands tabs and selects
 * the font before choosing one of three print paths; measuring takes the text as it stands.
 */
#include "engine/text.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/engine_state.h"
#include "gfx/draw.h"
#include "gfx/font_kgl.h"
#include "gfx/state.h"
#include "gfx/text.h"
#include "machine/dos_files.h"
#include "services/state.h"

namespace {

constexpr size_t kTextLimit = 255;
constexpr size_t kFontPathLimit = 80;
constexpr int kHerculesMode = 11;
constexpr int kHerculesStep = 8;
constexpr int kHerculesCell = 9;  // the width of its text cells, which typed answers measure by

std::string ExpandTabs(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\t') out.append(5, ' ');
        else out.push_back(c);
    }
    // The limit applies after expansion: 60 tabs make 300 blanks, cut to 255.
    if (out.size() > kTextLimit) out.resize(kTextLimit);
    return out;
}

// Makes `fontName` the font the kit holds, falling back to the built-in one.
void UseFont(std::string_view fontName) {
    EngineState& e = Engine();
    if (fontName == e.FontName && e.FontLoaded) return;
    GfxFreeFont(-1);
    std::string name(fontName);
    if (name != kBuiltInFont) {
        std::string path = (name + ".KGL").substr(0, kFontPathLimit);
        // A result of 0 means the load failed; FontName then records the built-in name, so asking
        // for the missing font again retries the file.
        if (GfxLoadFont(FindDosFile(path)) == 0) name = kBuiltInFont;
    }
    e.FontLoaded = true;
    SetText(e.FontName, name, kFontNameLimit);
}

// The Hercules graphics mode draws the built-in font 8 pixels apart, one
// character at a time, whatever pitch the kit's own text has there.
void PrintHercules(const std::string& text) {
    const int y = GfxGetY();
    int64_t start = GfxGetX();
    // Centred text starts half its width to the left: 10 characters begin 40 pixels before the
    // cursor.
    if (Kit().justifyX == 0) start -= static_cast<int64_t>(text.size()) * kHerculesStep / 2;
    for (size_t i = 0; i < text.size(); ++i) {
        int64_t x = start + static_cast<int64_t>(i) * kHerculesStep;
        // Positions are computed in 64 bits and clamped, so a cursor near the int limits cannot
        // overflow the conversion.
        GfxMove(static_cast<int>(std::clamp<int64_t>(x, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max())),
                y);
        GfxPrint(std::string_view(text).substr(i, 1));
    }
}

}  // namespace

void DrawText(std::string_view text, std::string_view fontName) {
    const std::string t = ExpandTabs(text);
    UseFont(fontName);
    if (Engine().FontName != kBuiltInFont) GfxFontPrint(t);
    else if (Display().VideoMode == kHerculesMode) PrintHercules(t);
    else GfxPrint(t);
}

int16_t TextWidth(std::string_view text, bool fixedEight) {
    EngineState& e = Engine();
    // Loading may fall back to the built-in font, so this must precede the test that picks the
    // pitch.
    if (e.FontName != kBuiltInFont && !e.FontLoaded) UseFont(std::string(e.FontName));
    if (e.FontName == kBuiltInFont) {
        int pitch = !fixedEight && Display().VideoMode == kHerculesMode ? kHerculesCell : 8;
        return static_cast<int16_t>(static_cast<int64_t>(text.size()) * pitch);
    }
    return static_cast<int16_t>(GfxFontTextWidth(text));
}

void SetLineHeight() {
    EngineState& e = Engine();
    if (e.FontName == kBuiltInFont) e.LineHeight = Display().RomLineHeight;
    else e.LineHeight = static_cast<uint8_t>(std::max(GfxFontTextHeight("Y"), GfxFontTextHeight("y")));
}

void ReleaseFonts() {
    GfxFreeFont(-1);
    Engine().FontLoaded = false;
}
