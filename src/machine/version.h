// The version of the programs, as --version and the closing banner show it.
// It has one home, the project's VERSION in CMakeLists.txt, from which the
// build writes the definition.
#pragma once

extern const char kKalderVersion[];
