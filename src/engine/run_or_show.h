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
// The program or picture name of a command text: up to its first blank at
// character 4 or later.
std::string_view EntryNameOf(std::string_view commandText);

// Runs the program or shows the picture `commandText` names and returns
// true; returns false for anything else. In every case the input typed so
// far is discarded, ScreenLine becomes two blanks and the kit colour is
// CurrentColor again.
//
// A picture is shown full screen with its own palette. A program (".EXE",
// ".COM") is found along the current folder, PATH and the player's own
// folder (see machine/program_start.h) and started with the arguments split
// at blanks; the player waits for it to end. With `restoreVideo` the
// display is in text mode meanwhile and the mode is set again afterwards,
// which clears the screen. NumberError holds the DOS error code of the
// start (2 when nothing was found) and MouseButtons is renewed. A batch
// file (".BAT") runs through a "command.com" found the same way with
// "/c NAME ARGS"; without one, a native program of the batch file's name or
// base name stands for it.
bool RunOrShow(const std::string& commandText, bool restoreVideo);
