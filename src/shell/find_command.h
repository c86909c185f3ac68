// The steps of Find (FindCommand, in shell/commands.h). Internal to the
// shell; the tests reach in through this header.
#pragma once

#include <string>

// Erases the screen and shows how far the search has come in the status
// bar: "P %" for CurrentScreen of ScreenCount, P in whole percent.
void ShowProgress();

// Searches the screen file ScreenFileName names, line by line, and the
// Live Text files its windows show; stops at the first hit, shown. Sets
// StopSearch when the viewer answers the hit with Esc or the right button.
void SearchScreen(const std::string& upperPhrase);

// Shows the screen being searched with the hint "[Enter] to continue,
// [Esc] to quit". With a phrase, its Live Text window opens on the phrase
// and the viewer goes through the hits there; without one (the hit is in
// the screen file), the hint waits for a key or a click.
void ShowHit(const std::string& phrase);
