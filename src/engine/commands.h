// The interpreter's command handlers and the small helpers they share.
// Every handler has the same signature: the line is in Engine().ScreenLine,
// LinePos is 2, and `searchPhrase` is what Find passes down (only the Live
// Text command uses it). Internal to the engine.
#pragma once

#include <cstdint>
#include <string>

using CommandHandler = void (*)(const std::string& searchPhrase);

// --- Helpers ------------------------------------------------------------
// ScreenLine from the 1-based `position` on ("" beyond its end).
std::string TextFrom(int position);
// Character 2 of ScreenLine (a sub-letter), or 0 when the line is shorter.
char SubLetter();
// CommandArgs[1..count] := the next `count` numbers of the line.
void ReadArgs(int count);
int16_t Arg(int index);
// Reads lines that belong to the current command, so that they are not
// taken for commands; the last one stays in ScreenLine.
void SkipLines(int count);

// --- Shapes (commands_shapes.cpp) ---------------------------------------
void CommandCircle(const std::string&);      // C
void CommandEllipse(const std::string&);     // E
void CommandLine(const std::string&);        // L
void CommandDashedLine(const std::string&);  // d
void CommandArc(const std::string&);         // B
void CommandRectangle(const std::string&);   // R
void CommandPaint(const std::string&);       // F
void CommandPoint(const std::string&);       // P

// --- Colours (commands_colors.cpp) --------------------------------------
void CommandColor(const std::string&);         // O
void CommandPaletteEntry(const std::string&);  // n

// --- Control (commands_control.cpp) -------------------------------------
void CommandWait(const std::string&);           // D
void CommandWaitForEvent(const std::string&);   // U
void CommandSkipFinalWait(const std::string&);  // u
void CommandQuietExit(const std::string&);      // A
void CommandBarColors(const std::string&);      // a
void CommandSkipTwoLines(const std::string&);   // Q
void CommandResync(const std::string&);         // b
void CommandInclude(const std::string&);        // I
void CommandJump(const std::string&);           // J
void CommandThickness(const std::string&);      // T
void CommandStatus(const std::string&);         // r
void CommandRestorePalette(const std::string&); // Z
void CommandPages(const std::string&);          // x

// --- Loop and tunes (commands_loop.cpp, commands_sound.cpp) --------------
void CommandLoop(const std::string&);  // l
// A run of "S" lines, started when the previous call left one in
// ScreenLine; see InterpretNextCommand.
void PlayTune();

// --- Pictures and video modes (commands_picture.cpp) --------------------
void CommandPicture(const std::string&);      // H
void CommandVideoMode(const std::string&);    // m

// --- Text (commands_text.cpp) ---------------------------------------------
void CommandText(const std::string&);         // t

// --- Block effects, wipes and fades (commands_effects.cpp, commands_wipes.cpp)
void CommandBlock(const std::string&);         // K
void CommandWipe(const std::string&);          // w
void CommandPaletteFade(const std::string&);   // W

// --- Programs and sounds (commands_programs.cpp) -------------------------
void CommandRunInTextMode(const std::string&);  // h
void CommandRunInMode(const std::string&);      // s z
void CommandPlaySound(const std::string&);      // v
void CommandSpeak(const std::string&);          // i
void CommandFontProgram(const std::string&);    // f

// --- Hotspots and typed answers (hotspots.cpp, commands_answer.cpp) -----
void CommandPointerHotspot(const std::string&);  // j
void CommandKeyHotspot(const std::string&);      // y
void CommandTypedAnswer(const std::string&);     // Y
