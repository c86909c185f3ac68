// Outside data (screen files, screen lists, scripts, fonts, pictures) is
// read from regular files only: a FIFO would block the open, a device such
// as /dev/zero never ends, and a folder is no file. Links are followed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// A descriptor open for reading, close-on-exec, when `path` is a regular
// file; -1 otherwise. `size` gets the file's size.
int OpenRegularFile(const std::string& path, int64_t& size);

// Reads up to `count` bytes into `to`, as many reads as it takes; fewer
// only at the end of the file or on an error. Returns the bytes read.
size_t ReadUpTo(int fd, void* to, size_t count);

// The same as a stdio stream ("rb"), or nullptr.
FILE* OpenRegularFileStream(const std::string& path);

// The whole file when it is regular and at most `limit` bytes long; false
// with `error` set ("not a regular file", "larger than N bytes", ...).
bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, std::string& error);
