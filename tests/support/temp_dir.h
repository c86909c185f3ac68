// A fresh folder under the system's temporary folder for one test, removed
// with everything in it when the object goes.
#pragma once

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of `name` inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Writes `content` to `name` inside the folder (bytes as given).
    void Write(const std::string& name, const std::string& content) const;
    // The whole content of `name`, or "" when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};
