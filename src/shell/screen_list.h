// The configuration file: one screen file name per line.
#pragma once

#include <string>

// Reads the names of `path` into Shell().ScreenList from index 1 and sets
// ScreenCount. Lines end with a carriage return (a following line feed
// belongs to it) or with a lone line feed; a Ctrl-Z byte ends the file. Of
// each line the first 12 characters are the name, the rest is skipped;
// empty lines are skipped; at most 132 names are read. Nothing is trimmed.
// False when the file cannot be opened.
bool ReadScreenList(const std::string& path);
