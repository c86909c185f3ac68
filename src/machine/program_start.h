// Starting the programs a presentation names and waiting for them to end.
//
// Names are DOS names: "GAME.EXE" is looked up without regard to case, and a
// name ending in ".EXE", ".COM" or ".BAT" also finds a native program of the
// same base name ("PUZZLE.EXE" starts "puzzle"). A program is always started
// with an argument vector, never through a shell, and gets only the player's
// standard streams.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// DOS error codes of a program start, as a presentation may read them.
inline constexpr int kDosOk = 0;
inline constexpr int kDosFileNotFound = 2;
inline constexpr int kDosAccessDenied = 5;
inline constexpr int kDosNotEnoughMemory = 8;
inline constexpr int kDosBadFormat = 11;
inline constexpr int kDosGeneralFailure = 31;

// A folder searched for programs. With `standIns`, a native program of a
// name's base name stands for the DOS name there ("PUZZLE.EXE" finds
// "puzzle").
struct ProgramFolder {
    std::string path;
    bool standIns = true;
    bool operator==(const ProgramFolder&) const = default;
};

// The folders searched for a program name without a folder of its own: the
// current folder ("."), then with `alongPath` the folders of PATH in order,
// then the folder the running program itself lives in, so that the
// companion programs installed beside the player are always found.
//
// Along PATH only the DOS name itself counts (a "VPLAY.EXE" or
// "command.com" put there on purpose), never a stand-in: a screen naming
// "SH.EXE" or "RM.EXE" must not reach the system's own programs.
std::vector<ProgramFolder> ProgramFolders(bool alongPath);

// The path to start for the DOS-style `name`, or "" when nothing fits. In
// each folder in turn the name itself is tried, then (for ".EXE", ".COM"
// and ".BAT", where the folder allows stand-ins) its base name, both
// without regard to case; the first file that Linux can run wins. A DOS
// executable ("MZ" header), a file without execute permission or anything
// but a regular file is passed over, so an old "PUZZLE.EXE" beside the
// presentation does not hide the native "puzzle". A name with a folder
// ("GAMES\\RUN.EXE") is looked up only in that folder, and there only as
// the name itself, never a stand-in: the folder may be any folder of the
// system ("/bin/SH.EXE").
std::string FindProgram(const std::string& name, const std::vector<ProgramFolder>& folders);

// The words of a command line: the text split at its blanks, runs of blanks
// counting as one. Quotes have no meaning; there is no shell.
std::vector<std::string> SplitArguments(std::string_view text);

// Starts `path` with argv[0] = path and the arguments `args`, and waits for
// it to end while the host stays alive (the window is presented and its
// close button heard; headless, no virtual time passes). Returns the DOS
// error code of the start: kDosOk once the program ran (its exit status is
// not read), else a code for why it could not start (kDosFileNotFound,
// without a start, when the machine's options forbid starting programs).
//
// When the player is asked to end meanwhile (the close button, a signal),
// the program is sent SIGTERM, then SIGKILL if it has not ended within a
// second, and reaped; the ending then goes on as from any other wait.
int StartProgramAndWait(const std::string& path, const std::vector<std::string>& args);
