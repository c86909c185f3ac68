// `kalder --find PHRASE [CONFIG]`: every line where Find would find the
// phrase, printed for other tools instead of shown in a window.
//
// One hit a line on standard output, in the order of the screen list:
//
//   SCREEN <tab> FILE <tab> LINE <tab> TEXT
//
// SCREEN is the screen's number in the list, FILE the file holding the line
// (the screen file, or the Live Text file a window of it shows) as found on
// disk, LINE the line's number in that file from 1, and TEXT the part of
// the line Find compares (its first 100 characters, unscrambled) in UTF-8.
// A tab in TEXT is printed as a blank and other control characters are
// left out, as the Live Text window leaves them out; a control character
// in FILE is printed as "?". Every line holding the phrase is listed, not
// only the first of each screen; lines are those of the files (the empty
// line Find compares after a screen file's last line end is not one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Exit statuses, as grep has them.
inline constexpr int kFindFound = 0;
inline constexpr int kFindNothing = 1;
inline constexpr int kFindError = 2;

// True when the program's words (without the program name) ask for the
// list: the first is "--find" or "--find=PHRASE".
bool AsksForFindList(const std::vector<std::string>& words);

// Prints the list for those words and returns the exit status; wrong words,
// a phrase with a character code page 437 lacks, a screen list that cannot
// be read and a failed write are said in one line on standard error
// (kFindError). The phrase is typed in UTF-8. A host must be attached.
int PrintFindList(const std::vector<std::string>& words);

// TEXT and FILE as printed (see above).
std::string ListedText(std::string_view cp437);
std::string ListedFileName(std::string_view path);
