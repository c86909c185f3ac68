// Searching the text and a paper copy of it are reached from the key loop
// and on opening, but are not part of the viewer yet: these entry points
// keep their places and do nothing visible. A window opened on a phrase
// shows the top of the text, as one opened without.
#include "livetext/live_text_view.h"

void SearchText(LiveTextView& v, const std::string& phrase) {
    if (phrase.empty()) return;
    LoadTextStart(v);
    DrawPage(v, "");
}

// Leaves TypedPhrase as it is (empty), so the search that follows does
// nothing.
void AskSearchPhrase(LiveTextView&) {}
