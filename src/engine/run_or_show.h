// What a screen list entry, a jump target or a program command names: a
// screen file, a program, a batch file or a picture, told by the extension
// of its program name.
#pragma once

#include <string>
#include <string_view>

enum class EntryKind { ScreenFile, Program, BatchFile, Picture };

// The text splits into program name and arguments at its first blank at
// character 4 or later; the extension is the name's last four characters
// when it is longer than four. ".EXE" and ".COM" are programs, ".BAT" batch
// files, ".PCX" and ".GIF" pictures (any letter case); anything else is a
// screen file.
EntryKind EntryKindOf(std::string_view commandText);

// Runs the program or shows the picture `commandText` names and returns
// true; returns false for anything else. In every case the input typed so
// far is discarded, ScreenLine becomes two blanks and the kit colour is
// CurrentColor again.
//
// A picture is shown full screen with its own palette. Starting programs
// has no module yet: a program entry is recognised and returns true,
// running nothing.
bool RunOrShow(const std::string& commandText, bool restoreVideo);
