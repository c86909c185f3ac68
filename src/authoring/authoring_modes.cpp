/*
 * Decides from the command line whether the player checks or exports instead of playing, and turns
 * an --open request into a change of folder and a plain file name. RunAuthoringMode looks at the
 * first word after the program's name alone, while OpenInItsFolder searches all the words. The
 * latter changes the current folder of the whole process, so relative paths used afterwards start
 * there.
 */
#include "authoring/authoring_modes.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "authoring/check_mode.h"
#include "authoring/export_mode.h"

namespace {

// Where the example presentation is installed, from the player's folder
// (the build says where its data goes).
#ifndef KALDER_EXAMPLE_FROM_BIN
#define KALDER_EXAMPLE_FROM_BIN "../share/kalder/examples/demo"
#endif
constexpr const char* kInstalledExample = "/" KALDER_EXAMPLE_FROM_BIN "/kalder.cfg";

std::string OwnFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // readlink writes no terminating zero, hence the string built from the returned length.
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/'));
}

}  // namespace

std::optional<int> RunAuthoringMode(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const std::string mode = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (mode == "--check") return RunCheck(args);
    if (mode == "--export") return RunExport(args);
    return std::nullopt;
}

std::vector<std::string> OpenInItsFolder(int argc, char** argv, std::string& error) {
    std::vector<std::string> words(argv, argv + argc);
    size_t at = 1;
    while (at < words.size() && words[at] != "--open") ++at;
    if (at == words.size()) return words;
    // The word after "--open" is the file unless it is another option.
    const bool named = at + 1 < words.size() && words[at + 1].rfind('-', 0) != 0;
    const std::string file = named ? words[at + 1] : OwnFolder() + kInstalledExample;
    const size_t slash = file.rfind('/');
    // "/a.cfg" keeps its only slash and gives "/", "demo/a.cfg" gives "demo".
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    if (chdir(folder.c_str()) != 0) {
        error = "cannot open the folder " + folder + ": " + std::strerror(errno);
        return words;
    }
    // "kalder --open demo/a.cfg -x" becomes "kalder -x a.cfg".
    words.erase(words.begin() + static_cast<long>(at), words.begin() + static_cast<long>(at + (named ? 2 : 1)));
    words.push_back(file.substr(slash == std::string::npos ? 0 : slash + 1));
    return words;
}
