// Moving through the screens of the list.
#pragma once

// Shows the screens of Shell().ScreenList from CurrentScreen until the viewer
// quits; CurrentScreen is the last screen shown on return.
void NavigationLoop();
