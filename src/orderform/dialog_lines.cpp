// The message lines of a dialog: counted, measured and, on request, padded
// so that they stand centred in their box.
#include <algorithm>

#include "orderform/dialogs.h"

namespace {

std::string& Line(int n) { return Dialogs().MessageLines[static_cast<size_t>(n)]; }

}  // namespace

void ClearLines() {
    DialogState& d = Dialogs();
    for (std::string& line : d.MessageLines) line.clear();
    d.LineCount = 0;
}

// The last non-empty line, but at least line 1: an empty dialog still has
// one line.
void CountLines() {
    DialogState& d = Dialogs();
    d.LineCount = kMessageLineCount;
    while (d.LineCount > 1 && Line(d.LineCount).empty()) --d.LineCount;
}

void MeasureLines() {
    DialogState& d = Dialogs();
    CountLines();
    d.LineWidth = 0;
    for (int n = 1; n <= d.LineCount; ++n) d.LineWidth = std::max<int16_t>(d.LineWidth, static_cast<int16_t>(Line(n).size()));
    if (d.CentreLinesFlag == 1) CentreLines();
}

// A blank at the end, then one in front, until the line is as wide as the
// widest: an odd surplus goes to the end.
void CentreLines() {
    DialogState& d = Dialogs();
    const auto width = static_cast<size_t>(d.LineWidth);
    for (int n = 1; n <= d.LineCount; ++n) {
        std::string& line = Line(n);
        while (line.size() < width) {
            line += ' ';
            if (line.size() < width) line.insert(line.begin(), ' ');
        }
    }
}
