// Moving through the screens of the list with the menu bar.
#pragma once

// Shows the screens of Shell().ScreenList, from the first, with the menu bar
// over each, until the viewer confirms Quit; CurrentScreen is the last
// screen shown on return.
void NavigationLoop();
// The fourteen lines of help in a message box; the screen under it comes back.
void HelpBox();
// "Quit? (y/n)" without the accept/abandon hint; true for yes.
bool QuitDialog();
