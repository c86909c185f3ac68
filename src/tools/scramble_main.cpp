// kalder-scramble: scrambles plain screen files and Live Text files for
// authors, and unscrambles them again.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/scramble_file.h"
#include "machine/file_replace.h"
#include "machine/regular_file.h"
#include "machine/version.h"
#include "tools/tool_messages.h"

namespace {

// Converts one whole file held in memory: main sorts the arguments into Options, reads IN,
// scrambles or unscrambles the bytes, and replaces OUT after the conversion has succeeded. The
// helpers return false with a message, and main turns the first failure into the exit status, so a
// bad input never reaches the writing step. As IN is fully read before OUT is touched, both may
// name the same file.
constexpr const char* kProgram = "kalder-scramble";
constexpr const char* kVersion = kKalderVersion;
// The limit is 67,108,864 bytes. It is handed to the reader, so it bounds the input in both
// directions, not the output.
constexpr size_t kMaxFileSize = size_t{64} << 20;  // far beyond any screen or text file

constexpr const char* kHelp =
    "Usage: kalder-scramble [--unscramble] [--live-text] IN OUT\n"
    "\n"
    "Scrambles the plain screen file IN into OUT, so that the player reads it\n"
    "but a text editor shows nothing useful. Carriage returns and line feeds\n"
    "stay as they are; every other byte is scrambled.\n"
    "\n"
    "A scrambled screen file is recognised by its first byte, which must be a\n"
    "scrambled blank: start the plain file with a blank, for example with a\n"
    "first line such as \" scrambled\" (a line that starts with a blank does\n"
    "nothing). A first line that starts with a blank and a double quote\n"
    "(' \"') also makes the file a valid scrambled Live Text file.\n"
    "\n"
    "Options:\n"
    "  --live-text    IN is a Live Text file: OUT gets the two-byte Live Text\n"
    "                 marker, then the scrambled text (any first character).\n"
    "  --unscramble   turn a scrambled file back into plain text (with\n"
    "                 --live-text the marker is removed).\n"
    "  --help         show this text.\n"
    "  --version      show the version.\n"
    "\n"
    "The byte 26 (the DOS end-of-file mark) has no scrambled form: one at the\n"
    "very end of IN is left out, anywhere else it is an error.\n"
    "Exit status: 0 done, 1 the file could not be read, written or scrambled,\n"
    "64 wrong usage.\n";

struct Options {
    bool unscramble = false;
    bool liveText = false;
    std::vector<std::string> files;
};

int UsageError(const std::string& message) { return ToolUsageError(kProgram, message); }

int Fail(const std::string& message) { return ToolFailure(kProgram, message); }

// Only a regular file is read, and the output replaces OUT through a
// temporary file, so a link at OUT is replaced rather than written through
// and a failed write leaves the old file whole.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
    // The reader's reason comes back without the path; it is put in front here, so callers must
    // not add it again.
    std::string bytes, why;
    if (!ReadRegularFile(path, kMaxFileSize, bytes, why)) {
        error = path + ": " + why;
        return false;
    }
    // Plain chars become unsigned bytes: where char is signed, -126 turns into 130, the value the
    // scrambling works on.
    data.assign(bytes.begin(), bytes.end());
    return true;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    std::string why;
    // The length is passed along with the pointer, so zero bytes inside the data do not end the
    // output.
    if (ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), why)) return true;
    error = path + ": " + why;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        // Words are handled from left to right: "--bad --help" ends with status 64, while "--help
        // --bad" prints the help and ends with 0.
        if (word == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (word == "--version") {
            std::printf("%s %s\n", kProgram, kVersion);
            return 0;
        }
        if (word == "--unscramble") {
            options.unscramble = true;
        } else if (word == "--live-text") {
            options.liveText = true;
        } else if (word.size() > 1 && word[0] == '-') {
            // A lone "-" is one character long and so counts as a file name. A real name that
            // starts with a dash has to be given as "./-name".
            return UsageError("unknown option '" + word + "'");
        } else {
            options.files.push_back(word);
        }
    }
    if (options.files.size() != 2) return UsageError("expected the two file names IN and OUT");

    const std::string& in = options.files[0];
    const std::string& outPath = options.files[1];
    std::vector<uint8_t> input, output;
    std::string error;
    if (!ReadWholeFile(in, input, error)) return Fail(error);
    ScrambledKind kind = options.liveText ? ScrambledKind::LiveText : ScrambledKind::ScreenFile;
    // Scrambling gives the input buffer away, so input must not be used after this statement.
    bool ok = options.unscramble ? UnscrambleFileBytes(input, kind, output, error)
                                 : ScrambleFileBytes(std::move(input), kind, output, error);
    // Conversion errors get the name of IN here; the read and write errors already carry their
    // path.
    if (!ok) return Fail(in + ": " + error);
    if (!WriteWholeFile(outPath, output, error)) return Fail(error);
    return 0;
}
