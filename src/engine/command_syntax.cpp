#include "engine/command_syntax.h"

#include <string_view>

namespace {

using N = NamedFile;
using L = FollowingLines;

// Entries with a sub-letter come before the entry for any other sub-letter
// of the same command, which is found last.
constexpr CommandSyntax kSyntax[] = {
    {.letter = 'A'},
    {.letter = 'a', .numbers = 2},
    {.letter = 'B', .numbers = 6},
    {.letter = 'b'},
    {.letter = 'C', .numbers = 3},
    {.letter = 'D', .numbers = 1},
    {.letter = 'd', .numbers = 5},
    {.letter = 'E', .numbers = 4},
    {.letter = 'F', .numbers = 2},
    {.letter = 'f', .names = N::FontProgram},
    // An upper-case letter or a blank loads the picture's palette, a
    // lower-case y or n keeps the screen's; the letters mean nothing more.
    {.letter = 'H', .subLetter = ' ', .firstNumber = 3, .names = N::Picture},
    {.letter = 'H', .subLetter = 'Y', .firstNumber = 3, .names = N::Picture},
    {.letter = 'H', .subLetter = 'N', .firstNumber = 3, .names = N::Picture},
    {.letter = 'H', .subLetter = 'y', .firstNumber = 3, .names = N::Picture},
    {.letter = 'H', .subLetter = 'n', .firstNumber = 3, .names = N::Picture},
    {.letter = 'H', .firstNumber = 3, .doesSomething = false},
    {.letter = 'h', .firstNumber = 3, .names = N::Program},
    {.letter = 'I', .firstNumber = 3, .names = N::Include},
    {.letter = 'i', .firstNumber = 3, .names = N::SpeechProgram},
    {.letter = 'J', .firstNumber = 3, .names = N::Jump},
    {.letter = 'j', .numbers = 4, .names = N::HotspotTarget},
    // The transparency number of "KC", "KV", "KF" and "KA" may be left out:
    // without one the block goes through memory, opaque.
    {.letter = 'K', .subLetter = 'C', .firstNumber = 3, .numbers = 6, .optionalNumbers = 1},
    {.letter = 'K', .subLetter = 'V', .firstNumber = 3, .numbers = 6, .optionalNumbers = 1},
    {.letter = 'K', .subLetter = 'F', .firstNumber = 3, .numbers = 4, .optionalNumbers = 1},
    {.letter = 'K', .subLetter = 'A', .firstNumber = 3, .numbers = 5, .optionalNumbers = 1, .follows = L::Path},
    {.letter = 'K', .subLetter = 'Z', .firstNumber = 3, .numbers = 8},
    {.letter = 'K', .firstNumber = 3, .numbers = 6, .optionalNumbers = 1, .doesSomething = false},
    {.letter = 'L', .numbers = 4},
    {.letter = 'l', .numbers = 1},
    // "mo" takes its code from character 5 only on a line of more than four
    // characters; FindCommandSyntax reads every other "m" line as a kit mode.
    {.letter = 'm', .subLetter = 'o', .firstNumber = 5, .numbers = 1, .meaning = NumberMeaning::ModeCode},
    {.letter = 'm', .numbers = 1, .meaning = NumberMeaning::KitMode},
    // Colour a gets red b, green c, blue d in the VGA modes; the EGA modes
    // read only a palette register and its value.
    {.letter = 'n', .numbers = 2, .optionalNumbers = 2},
    {.letter = 'O', .numbers = 1},
    {.letter = 'P', .numbers = 2},
    {.letter = 'Q', .follows = L::TwoSkipped},
    // "RF" fills; any other sub-letter draws the outline.
    {.letter = 'R', .firstNumber = 3, .numbers = 4},
    {.letter = 'r', .firstNumber = 3},
    {.letter = 'S', .numbers = 2, .follows = L::Tune},
    {.letter = 's', .firstNumber = 3, .names = N::Program},
    {.letter = 'T', .numbers = 1},
    {.letter = 't', .subLetter = 'i', .firstNumber = 3, .numbers = 2, .names = N::Font, .follows = L::OneText},
    {.letter = 't', .subLetter = 'l', .firstNumber = 3, .numbers = 2, .names = N::Font, .follows = L::OneText},
    {.letter = 't', .subLetter = 'e', .firstNumber = 3, .numbers = 2, .names = N::Font, .follows = L::TextBlock},
    {.letter = 't', .subLetter = 'v', .firstNumber = 3, .numbers = 4, .names = N::Font, .follows = L::LiveText},
    {.letter = 't', .subLetter = 'n', .firstNumber = 3},
    {.letter = 't', .subLetter = 'p', .firstNumber = 3},
    {.letter = 't', .firstNumber = 3, .numbers = 2, .doesSomething = false},
    {.letter = 'U'},
    {.letter = 'u'},
    {.letter = 'v', .firstNumber = 3, .names = N::SoundPlayer},
    {.letter = 'W', .numbers = 1},
    // "wv" and "wf" read a delay they do not use.
    {.letter = 'w', .subLetter = 'v', .firstNumber = 3, .optionalNumbers = 1},
    {.letter = 'w', .subLetter = 'f', .firstNumber = 3, .optionalNumbers = 1},
    {.letter = 'w', .subLetter = 'w', .firstNumber = 3, .numbers = 1},
    {.letter = 'w', .subLetter = 'c', .firstNumber = 3, .numbers = 1},
    {.letter = 'w', .subLetter = 'o', .firstNumber = 3, .numbers = 1},
    {.letter = 'w', .subLetter = 's', .firstNumber = 3, .numbers = 1},
    {.letter = 'w', .subLetter = 'e', .firstNumber = 3, .numbers = 5},
    {.letter = 'w', .firstNumber = 3, .optionalNumbers = 1, .doesSomething = false},
    {.letter = 'x'},
    // The sub-letter of "Y" is not read; the expected text follows the
    // three numbers.
    {.letter = 'Y', .firstNumber = 3, .numbers = 3, .follows = L::Answer},
    {.letter = 'y', .firstNumber = 3, .names = N::KeyTarget},
    {.letter = 'Z'},
    {.letter = 'z', .firstNumber = 3, .names = N::Program},
};

// Commands whose second character picks what they do.
constexpr std::string_view kWithSubLetter = "HKmtw";

}  // namespace

const CommandSyntax* FindCommandSyntax(std::string_view line) {
    if (line.empty()) return nullptr;
    const char letter = line[0];
    const bool hasSubLetter = kWithSubLetter.find(letter) != std::string_view::npos;
    char sub = line.size() >= 2 ? line[1] : '\0';
    if (letter == 'm' && line.size() <= 4) sub = '\0';
    for (const CommandSyntax& s : kSyntax) {
        if (s.letter != letter) continue;
        if (!hasSubLetter || s.subLetter == 0 || s.subLetter == sub) return &s;
    }
    return nullptr;
}
