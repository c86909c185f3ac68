// A folder of the fuzz run's own under $TMPDIR (else /tmp), made on first
// use and removed, with the files the target wrote in it, when the fuzzer
// ends. Two fuzzers running at once never share a file.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fuzzdetail {

inline std::vector<std::string>& Files() {
    static std::vector<std::string> files;
    return files;
}

inline std::string& Folder() {
    static std::string folder;
    return folder;
}

inline void RemoveFolder() {
    for (const std::string& name : Files()) unlink((Folder() + "/" + name).c_str());
    rmdir(Folder().c_str());
}

}  // namespace fuzzdetail

// The folder, made on first use.
inline const std::string& FuzzFolder() {
    std::string& folder = fuzzdetail::Folder();
    if (folder.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kalder-fuzz-XXXXXX";
        if (mkdtemp(pattern.data())) {
            folder = pattern;
            // The list of files must outlive the clean-up: statics made
            // after the handler is registered are destroyed before it runs.
            fuzzdetail::Files();
            std::atexit(fuzzdetail::RemoveFolder);
        } else {
            folder = tmp && *tmp ? tmp : "/tmp";
        }
    }
    return folder;
}

// The path of `name` in the folder; the file is removed with it.
inline std::string FuzzFile(const std::string& name) {
    const std::string& folder = FuzzFolder();
    std::vector<std::string>& files = fuzzdetail::Files();
    bool known = false;
    for (const std::string& f : files) known = known || f == name;
    if (!known) files.push_back(name);
    return folder + "/" + name;
}
