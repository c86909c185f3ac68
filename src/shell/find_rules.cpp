/*
 * Decides by plain string tests which entries and lines the search looks at; no state is kept, and
 * the phrase must arrive already upper-cased, since only the line is converted here.
 */
#include "shell/find_rules.h"

#include <array>

#include "services/upper_case.h"

bool FindSkipsEntry(std::string_view entry) {
    static constexpr std::array<std::string_view, 4> kPassedOver = {".EXE", ".BAT", ".COM", ".PCX"};
    if (entry.size() <= 4) return false;
    const std::string ending = UpperCase(entry.substr(entry.size() - 4));
    for (std::string_view passed : kPassedOver) {
        if (ending == passed) return true;
    }
    return false;
}

bool IsLiveTextCommand(std::string_view line) { return line.substr(0, 2) == "tv"; }

bool ScreenLineHolds(std::string_view line, std::string_view upperPhrase) {
    if (upperPhrase.empty()) return false;
    return UpperCase(line.empty() ? std::string_view(" ") : line).find(upperPhrase) != std::string::npos;
}

int FindPercent(int screen, int count) {
    if (count <= 0) return 0;
    // Adding half the divisor rounds: 1 of 8 gives 208 / 16 = 13.
    return (200 * screen + count) / (2 * count);
}
