// Whether the files and programs a presentation names can be used, tried
// the way the player uses them. Each returns "" when the name works, else a
// short reason that completes a sentence about the name ("not found",
// "would not be found ...").
#pragma once

#include <string>

// A screen file, opened through the screen reader (so it must not be called
// while the reader walks another file). The name as the player keeps it.
std::string WhyNoScreenFile(const std::string& name);

// A PCX or GIF picture, shown on the display as the "H" command shows it.
std::string WhyNoPicture(const std::string& name);

// A font, loaded as a text command loads it ("DEFAULT" is built in).
std::string WhyNoFont(const std::string& fontName);

// A Live Text file, opened as the Live Text window opens it.
std::string WhyNoLiveText(const std::string& name);

// The program or batch file of a command text ("GAME.EXE -x 3"), looked for
// where the player looks: the current folder, PATH and the player's own
// folder.
std::string WhyNoProgram(const std::string& commandText);

// The font program of "f", looked for in the current folder only.
std::string WhyNoFontProgram();

// Why the file at `name` (a DOS name, found without regard to case) could
// not be opened: "not found", "is not a regular file" or "cannot be read".
std::string WhyUnopened(const std::string& name);
