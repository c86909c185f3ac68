// Files the programs write (the resume file, screenshots) go to a temporary
// file in the target's folder that is then renamed over the target: a
// symlink at the target is replaced, never followed, and a failure or a
// crash never leaves half a file behind.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Writes through `write`, which gets a stream open on the temporary file and
// returns false when it failed. False with `error` set (the system's reason)
// when anything failed; the target is then unchanged.
bool ReplaceFileWith(const std::string& path, const std::function<bool(FILE*)>& write, std::string& error);

// The same with fixed contents.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error);
