/*
 * Turns backslashes into slashes and, if the path does not exist like that, rebuilds it from the
 * left, replacing each component that is missing as spelled with a match from its folder. Each
 * lookup depends on the folder resolved before it.
 */
#include "machine/dos_files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
    // A relative path starts with an empty prefix, which means the current folder.
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

}  // namespace

std::string FindDosFile(const std::string& name) {
    std::string path = name;
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    if (path.empty() || Exists(path)) return path;

    // Resolve one component at a time, so "PICS\\A.PCX" finds "pics/a.pcx".
    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    // A trailing slash leaves start equal to the size; the empty last part is then skipped and the
    // loop ends.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            std::string candidate = resolved + part;
            // An exact spelling wins over other entries that differ only in case.
            if (!Exists(candidate)) {
                std::string match = MatchInFolder(resolved, part);
                // The result is the path with its slashes converted, without the components
                // matched so far.
                if (match.empty()) return path;
                candidate = resolved + match;
            }
            resolved = candidate;
            if (slash != std::string::npos) resolved += '/';
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return resolved;
}
