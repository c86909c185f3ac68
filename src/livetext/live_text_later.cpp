// A paper copy of the text is reached from the key loop but is not part of
// the viewer yet: this entry point keeps its place and does nothing visible.
#include "livetext/live_text_view.h"

void PrintText(LiveTextView&) {}
