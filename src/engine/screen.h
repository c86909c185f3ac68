// Running and showing screens: the screen engine's entry points.
#pragma once

#include <string>

// The per-screen defaults, before every screen file RunScreen starts (not
// for included files): no return points, pointer hidden, the mode's palette
// (unless KeepScreen), thickness 1, font "DEFAULT", colour 15, no hotspots,
// no jump, no replay.
void ResetScreenState();

// Runs the screen file Engine().ScreenFileName names from its first line to
// its end, with the files it includes. A program or picture name is handed
// to RunOrShow instead. Stops after the file that asked for a jump.
void RunScreen(const std::string& searchPhrase);

// Lets go of any status band held (ForgetStatus) and erases the display
// (unless KeepScreen) before each screen, runs the screen and follows its
// jumps until a screen asks for none; "STOP" returns at once. The last screen
// shown stays on display and ScreenFileName names it. During the automatic
// demonstration it returns right after the first screen.
void ShowScreen(const std::string& searchPhrase);
