// Colour names on the command line. Each argument is upper-cased (its first
// 80 characters) and looked up among the sixteen colours of the text
// attribute; what matches sets the colour the argument's place stands for.
#include <array>
#include <string>

#include "orderform/dialogs.h"
#include "orderform/order_form.h"

namespace {

constexpr size_t kArgumentLength = 80;

constexpr std::array<std::string_view, 16> kColourNames = {
    "BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",      "BROWN",  "LIGHTGRAY",
    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE",
};

std::string UpperCase(std::string_view text) {
    std::string out(text.substr(0, kArgumentLength));
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
}

// The setting of each argument place, 1 to 5.
int16_t* SettingOf(int n) {
    DialogState& d = Dialogs();
    switch (n) {
        case 1: return &d.ScreenBackground;
        case 2: return &d.DialogBackground;
        case 3: return &d.DialogText;
        case 4: return &d.ShadowColour;
        case 5: return &d.FrameColour;
        default: return nullptr;
    }
}

}  // namespace

// A name that is no colour leaves the default: the viewer still gets a
// readable screen.
void ReadColourArgument(int n, std::string_view argument) {
    int16_t* setting = SettingOf(n);
    if (!setting || argument.empty()) return;
    const std::string name = UpperCase(argument);
    for (size_t number = 0; number < kColourNames.size(); ++number) {
        if (kColourNames[number] == name) *setting = static_cast<int16_t>(number);
    }
}
