// kalder-scramble: scrambles plain screen files and Live Text files for
// authors, and unscrambles them again.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/scramble.h"

namespace {

constexpr const char* kProgram = "kalder-scramble";
constexpr const char* kVersion = "0.1.0";
constexpr size_t kMaxFileSize = size_t{64} << 20;  // far beyond any screen or text file
constexpr uint8_t kEndOfFileMark = 26;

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

int UsageError(const std::string& message) {
    std::fprintf(stderr, "%s: %s (try --help)\n", kProgram, message.c_str());
    return 64;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return 1;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    uint8_t chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        if (data.size() + n > kMaxFileSize) {
            std::fclose(f);
            error = path + ": file too large (more than 64 MiB)";
            return false;
        }
        data.insert(data.end(), chunk, chunk + n);
    }
    bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) error = path + ": read error";
    return ok;
}

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& data, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) error = path + ": write error";
    return ok;
}

bool IsLineEnd(uint8_t b) { return b == 10 || b == 13; }

bool Scramble(const std::string& in, std::vector<uint8_t> plain, bool liveText,
              std::vector<uint8_t>& out, std::string& error) {
    if (!plain.empty() && plain.back() == kEndOfFileMark) plain.pop_back();
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == kEndOfFileMark) {
            error = in + ": byte 26 (end-of-file mark) at offset " + std::to_string(i) +
                    " cannot be scrambled";
            return false;
        }
    }
    if (liveText) {
        out = {kScrambledScreenMarker, kScrambledTextMarker2};
    } else if (plain.size() <= 2) {
        error = in + ": a scrambled screen file must be longer than 2 bytes";
        return false;
    } else if (ScrambleByte(plain[0]) != kScrambledScreenMarker) {
        error = in + ": a screen file must start with a blank to be scrambled "
                     "(add a first line such as \" scrambled\"), or use --live-text";
        return false;
    }
    for (uint8_t b : plain) out.push_back(IsLineEnd(b) ? b : ScrambleByte(b));
    return true;
}

bool Unscramble(const std::string& in, const std::vector<uint8_t>& stored, bool liveText,
                std::vector<uint8_t>& out, std::string& error) {
    size_t start = 0;
    if (liveText) {
        if (stored.size() < 2 || stored[0] != kScrambledScreenMarker || stored[1] != kScrambledTextMarker2) {
            error = in + ": not a scrambled Live Text file (it does not start with D1h D3h)";
            return false;
        }
        start = 2;
    } else if (stored.size() <= 2 || stored[0] != kScrambledScreenMarker) {
        error = in + ": not a scrambled screen file (longer than 2 bytes, first byte D1h)";
        return false;
    }
    for (size_t i = start; i < stored.size(); ++i) {
        out.push_back(IsLineEnd(stored[i]) ? stored[i] : UnscrambleByte(stored[i]));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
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
    bool ok = options.unscramble ? Unscramble(in, input, options.liveText, output, error)
                                 : Scramble(in, input, options.liveText, output, error);
    if (!ok || !WriteWholeFile(outPath, output, error)) return Fail(error);
    return 0;
}
