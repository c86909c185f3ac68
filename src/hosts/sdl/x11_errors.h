// X errors that say nothing is wrong with the program must not end it.
#pragma once

// Before SDL opens the display: an event that SDL sends to one of its own
// windows that has just gone no longer ends the program. Does nothing
// without X11.
void TolerateEventsSentToGoneWindows();
