// What each screen command takes, as data: where its numbers start and how
// many it reads, the file or program it names, and the lines after it that
// belong to it. The interpreter's handlers read their lines this way; tools
// that read screen files without running them (the presentation checker)
// go by this table, so that they take the same lines for commands, the same
// numbers and the same names as the player does.
#pragma once

#include <cstdint>
#include <string_view>

// The file or program a command names.
enum class NamedFile : uint8_t {
    None,
    Include,        // "I": a screen file from character 3
    Jump,           // "J": a screen (or program or picture) from character 3
    HotspotTarget,  // "j": the rest of the line after the fourth number, cut to 12
    KeyTarget,      // "y": from character 3, cut to 12
    Program,        // "h", "s", "z": a command text from character 3, cut to 80
    SoundPlayer,    // "v": VPLAY.EXE /q with the text as its arguments
    SpeechProgram,  // "i": VOCALIZ.EXE with the text as its arguments
    FontProgram,    // "f": lettrex.exe, looked for in the current folder only
    Picture,        // "H": a PCX or GIF file from character 3, then x y
    Font,           // "t": the rest of the line after the numbers, trailing blanks dropped
};

// Lines after the command line that the command reads itself; they are never
// carried out as commands.
enum class FollowingLines : uint8_t {
    None,
    OneText,     // "ti", "tl": one line of text
    TextBlock,   // "te": lines up to one that is "~", or the file's end
    LiveText,    // "tv": one line "SPEED FILE"
    Answer,      // "Y": the font line, then the target line
    Path,        // "KA": lines of two numbers x y up to an empty line
    TwoSkipped,  // "Q": two lines
    Tune,        // "S": the next lines while they start with "S"; the first
                 // other line ends the tune and is read, not carried out
};

// How a command's first number is meant.
enum class NumberMeaning : uint8_t {
    Plain,
    KitMode,   // "m": a kit mode (0 to 29), or 40 for no change
    ModeCode,  // "mo": an author's mode code, translated by ModeForCode
};

struct CommandSyntax {
    char letter = 0;
    char subLetter = 0;        // 0: the entry for any other (or no) sub-letter
    int firstNumber = 2;       // 1-based character where the numbers start
    int numbers = 0;           // numbers always read
    int optionalNumbers = 0;   // numbers read after them; missing ones are meant
    NamedFile names = NamedFile::None;
    FollowingLines follows = FollowingLines::None;
    NumberMeaning meaning = NumberMeaning::Plain;
    // False for a sub-letter the command has no use for: the line reads
    // its numbers and does nothing else.
    bool doesSomething = true;
};

// The syntax of a screen line by its first character (case matters) and,
// for the commands that have one, its sub-letter; nullptr for a line whose
// first character is no command (it does nothing).
const CommandSyntax* FindCommandSyntax(std::string_view line);
