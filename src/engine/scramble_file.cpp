/*
 * Converts whole files held in byte vectors, checking the input before any converted text is
 * stored. Scrambling deals with end-of-file marks first and then with the kind's opening;
 * unscrambling tests the opening alone. After that each byte is mapped independently, with CR and
 * LF copied unchanged.
 */
#include "engine/scramble_file.h"

#include "machine/scramble.h"

namespace {

constexpr uint8_t kEndOfFileMark = 26;

bool IsLineEnd(uint8_t b) { return b == 10 || b == 13; }

}  // namespace

bool ScrambleFileBytes(std::vector<uint8_t> plain, ScrambledKind kind, std::vector<uint8_t>& out,
                       std::string& error) {
    out.clear();
    // At most one mark is dropped, from this function's own copy: 65 26 26 becomes 65 26, and the
    // loop then reports offset 1.
    if (!plain.empty() && plain.back() == kEndOfFileMark) plain.pop_back();
    for (size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == kEndOfFileMark) {
            error = "byte 26 (end-of-file mark) at offset " + std::to_string(i) + " cannot be scrambled";
            return false;
        }
    }
    if (kind == ScrambledKind::LiveText) {
        out = {kScrambledScreenMarker, kScrambledTextMarker2};
    } else if (plain.size() <= 2) {
        // The length is taken after the mark is dropped, so 32 65 26 counts as two bytes and fails
        // here.
        error = "a scrambled screen file must be longer than 2 bytes";
        return false;
    } else if (ScrambleByte(plain[0]) != kScrambledScreenMarker) {
        error = "a screen file must start with a blank to be scrambled "
                "(add a first line such as \" scrambled\"), or use --live-text";
        return false;
    }
    out.reserve(out.size() + plain.size());
    for (uint8_t b : plain) out.push_back(IsLineEnd(b) ? b : ScrambleByte(b));
    return true;
}

bool UnscrambleFileBytes(const std::vector<uint8_t>& stored, ScrambledKind kind,
                         std::vector<uint8_t>& out, std::string& error) {
    out.clear();
    size_t start = 0;
    if (kind == ScrambledKind::LiveText) {
        if (stored.size() < 2 || stored[0] != kScrambledScreenMarker || stored[1] != kScrambledTextMarker2) {
            error = "not a scrambled Live Text file (it does not start with D1h D3h)";
            return false;
        }
        // These markers stand in front of the text; a screen file's marker is its scrambled first
        // character and is converted with the rest.
        start = 2;
    } else if (stored.size() <= 2 || stored[0] != kScrambledScreenMarker) {
        error = "not a scrambled screen file (one is longer than 2 bytes and starts with D1h)";
        return false;
    }
    out.reserve(stored.size() - start);
    for (size_t i = start; i < stored.size(); ++i) {
        out.push_back(IsLineEnd(stored[i]) ? stored[i] : UnscrambleByte(stored[i]));
    }
    return true;
}
