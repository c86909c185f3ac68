// The menu bar's commands that move to a screen other than the one before
// or after: Resume, Auto, Goto and Find. Each leaves the new screen in
// Shell().CurrentScreen for the navigation loop.
#pragma once

#include <cstdint>
#include <string>

// The screen named in the first line of the "resume" file; nothing changes
// when there is no such file.
void ResumeCommand();

// Asks for a delay, then shows the screens one after another from the one
// after the current screen, starting again after the last, until a key or
// a click. The last screen shown stays on display and is current.
void AutoCommand();
// The number of 18 ms steps for `typed` seconds: 15 seconds when the text
// is no number, and no more than a signed 32-bit count can hold.
int32_t AutoDelaySteps(const std::string& typed);

// Asks for a screen number in the status bar, over the Goto screen when
// there is one.
void GotoCommand();

// Asks for a word or phrase and shows, one after another, the screens that
// hold it in their lines or in the Live Text files they show (any case of
// a to z). The screen where the viewer stopped stays current; after the
// last one "Nothing found." and the last screen of the list.
void FindCommand();
