// DOS file names on a Linux file system. DOS ignores letter case and Linux
// does not: a name that does not exist as written is looked up without
// regard to case in its folder, so "PIC.PCX" finds "pic.pcx".
#pragma once

#include <string>

// The path to open for a DOS-style name: as written when that exists, else
// the first entry of its folder that matches without regard to case, else
// the name as written (so that opening it fails in the usual way).
// Backslashes separate folders as on DOS.
std::string FindDosFile(const std::string& name);
