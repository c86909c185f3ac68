// Starting the programs a presentation names and waiting for them to end.
//
// Names are DOS names: "GAME.EXE" is looked up without regard to case, and a
// name ending in ".EXE", ".COM" or ".BAT" also finds a native program of the
// same base name ("PUZZLE.EXE" starts "puzzle"). A program is always started
// with an argument vector, never through a shell, and gets only the player's
// standard streams.
#pragma once

#include <cstdint>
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

// Which native programs stand in for a DOS name in a folder: none (only
// the DOS name itself counts), any program of the name's base name
// ("PUZZLE.EXE" finds "puzzle"), or only the companions a presentation is
// meant to start ("puzzle", "orderform", "vplay", "vocaliz").
enum class StandIns : uint8_t { None, Any, Companions };

// A folder searched for programs.
struct ProgramFolder {
    std::string path;
    StandIns standIns = StandIns::Any;
    bool operator==(const ProgramFolder&) const = default;
};

// The folders searched for a program name without a folder of its own: the
// current folder ("."), where the author's own stand-ins count, then with
// `alongPath` the folders of PATH in order, then the folder the running
// program itself lives in, so that the companions installed beside the
// player are always found.
//
// Along PATH only the DOS name itself counts (a "VPLAY.EXE" or
// "command.com" put there on purpose), never a stand-in: a screen naming
// "SH.EXE" or "RM.EXE" must not reach the system's own programs. In the
// player's own folder only the companions stand in: once the player lives
// in /usr/bin, "SH.EXE" must not find the shell beside it, nor "KALDER.EXE"
// the player itself or "KALDER-SCRAMBLE.EXE" an authoring tool.
std::vector<ProgramFolder> ProgramFolders(bool alongPath);

// The path to start for the DOS-style `name`, or "" when nothing fits. In
// each folder in turn the name itself is tried, then (for ".EXE", ".COM"
// and ".BAT", where the folder allows stand-ins) its base name, both
// without regard to case (a companion only by its own lower-case name, and
// in a folder of companions the DOS name itself does not count); the first
// file that Linux can run wins. A DOS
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
// The program runs in a process group of its own; when it ends, whatever
// it started and left running is ended with it. When the player is asked
// to end meanwhile (the close button, a signal), the group is sent SIGTERM,
// then SIGKILL if anything of it is left after a second; the ending then
// goes on as from any other wait.
//
// The program is told in its environment whether the run is headless
// (kHeadlessVariable), so that a companion opens no window and no sound
// device. A headless run has no viewer to close a program that never ends:
// after the machine's programTimeoutMs of real time the program is ended,
// a line on standard error names it, and the run ends with
// kProgramOverdueStatus.
int StartProgramAndWait(const std::string& path, const std::vector<std::string>& args);

// The environment variable that tells a started program that the player
// runs headless ("1"); it is absent otherwise.
inline constexpr const char* kHeadlessVariable = "KALDER_HEADLESS";

// The printer destination when none is given on the command line. The
// player hands its own on to the programs it starts, so that an order form
// prints where the presentation prints.
inline constexpr const char* kPrinterVariable = "KALDER_PRINTER";
// The exit status of a headless run that gave up on a program.
inline constexpr int kProgramOverdueStatus = 3;
