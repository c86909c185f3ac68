/*
 * Finds a free name in the form's folder, rewinds the form and runs SendPrintout again with a file
 * as its target instead of the printer.
 */
#include "orderform/kept_form.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "machine/file_replace.h"

namespace {

constexpr int kMostKeptForms = 999;

// The slash stays, so a name can be appended: "a/order.frm" gives "a/", a bare "order.frm" gives
// "".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// lstat does not follow links, so a link whose target is gone still counts as a name in use.
bool Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// The first of order1.prn .. order999.prn beside the form that is not there.
std::string FreeName(const std::string& folder) {
    for (int n = 1; n <= kMostKeptForms; ++n) {
        std::string path = folder + "order" + std::to_string(n) + ".prn";
        if (!Exists(path)) return path;
    }
    return {};
}

}  // namespace

std::string KeepForm(const std::string& formPath, int formFd, const Answers& answers, std::string& error) {
    const std::string path = FreeName(FolderOf(formPath));
    if (path.empty()) {
        error = "every name from order1.prn to order" + std::to_string(kMostKeptForms) + ".prn is taken";
        return {};
    }
    // An earlier printing has moved the descriptor's offset; without the rewind the kept form
    // would lack its beginning.
    if (lseek(formFd, 0, SEEK_SET) != 0) {
        error = std::strerror(errno);
        return {};
    }
    const bool kept = ReplaceFileWith(
        path,
        [&](FILE* f) {
            // A short write makes the callback return false.
            return SendPrintout(formFd, answers, [f](std::string_view line) {
                return std::fwrite(line.data(), 1, line.size(), f) == line.size();
            });
        },
        error);
    return kept ? path : std::string();
}
