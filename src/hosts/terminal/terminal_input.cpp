#include "hosts/terminal/terminal_input.h"

#include <array>

#include "hosts/dos_keys.h"
#include "machine/cp437.h"

namespace {

constexpr char kEsc = '\x1b';
constexpr KeyStroke kEscKey{27, 1};
constexpr KeyStroke kEnterKey{13, 28};
constexpr KeyStroke kBackspaceKey{8, 14};
constexpr KeyStroke kTabKey{9, 15};
constexpr KeyStroke kShiftTabKey{0, 15};
constexpr uint8_t kScanF11 = 133;
// A sequence longer than this is no key: it is dropped.
constexpr size_t kLongestSequence = 32;

KeyStroke Extended(uint8_t scan) { return KeyStroke{0, scan}; }

// One step of the parser: the bytes it used (0: the sequence is not yet
// complete) and the event they made, if any.
struct Parsed {
    size_t used = 0;
    TerminalEvent event;
};

Parsed KeyOf(size_t used, KeyStroke key) {
    Parsed p;
    p.used = used;
    p.event.key = key;
    return p;
}

Parsed Nothing(size_t used) {
    Parsed p;
    p.used = used;
    return p;
}

// The key of a CSI or SS3 sequence's final letter.
std::optional<KeyStroke> LetterKey(char final) {
    switch (final) {
        case 'A': return Extended(kScanUp);
        case 'B': return Extended(kScanDown);
        case 'C': return Extended(kScanRight);
        case 'D': return Extended(kScanLeft);
        case 'H': return Extended(kScanHome);
        case 'F': return Extended(kScanEnd);
        case 'P': return Extended(kScanF1);
        case 'Q': return Extended(kScanF1 + 1);
        case 'R': return Extended(kScanF1 + 2);
        case 'S': return Extended(kScanF1 + 3);
        case 'Z': return kShiftTabKey;
        default: return std::nullopt;
    }
}

// The key of "ESC [ n ~".
std::optional<KeyStroke> TildeKey(int n) {
    switch (n) {
        case 1: case 7: return Extended(kScanHome);
        case 2: return Extended(kScanIns);
        case 3: return Extended(kScanDel);
        case 4: case 8: return Extended(kScanEnd);
        case 5: return Extended(kScanPgUp);
        case 6: return Extended(kScanPgDn);
        case 11: case 12: case 13: case 14: case 15: return Extended(static_cast<uint8_t>(kScanF1 + n - 11));
        case 17: case 18: case 19: case 20: case 21: return Extended(static_cast<uint8_t>(kScanF1 + 5 + n - 17));
        case 23: case 24: return Extended(static_cast<uint8_t>(kScanF11 + n - 23));
        default: return std::nullopt;
    }
}

// The numbers of a parameter string such as "1;5" or "<0;12;7".
std::vector<int> Numbers(std::string_view params) {
    std::vector<int> out(1, 0);
    for (char c : params) {
        if (c == ';') {
            out.push_back(0);
        } else if (c >= '0' && c <= '9' && out.back() < 100000) {
            out.back() = out.back() * 10 + (c - '0');
        }
    }
    return out;
}

class Parser {
public:
    explicit Parser(uint8_t& buttons) : buttons_(buttons) {}

    // `final`: no more bytes are coming for now, so an unfinished sequence
    // is taken for what it has so far.
    Parsed One(std::string_view s, bool final) {
        const auto b = static_cast<uint8_t>(s[0]);
        if (b == kEsc) return Escape(s, final);
        if (b == 13 || b == 10) return KeyOf(1, kEnterKey);
        if (b == 8 || b == 127) return KeyOf(1, kBackspaceKey);
        if (b == 9) return KeyOf(1, kTabKey);
        if (b >= 1 && b <= 26) return KeyOf(1, KeyStroke{b, ScanCodeForCharacter(static_cast<uint8_t>('a' + b - 1))});
        if (b < 32) return Nothing(1);
        if (b < 128) return KeyOf(1, *KeyForCharacter(b));
        return Utf8(s, final);
    }

private:
    Parsed Escape(std::string_view s, bool final) {
        if (s.size() < 2) return final ? KeyOf(1, kEscKey) : Nothing(0);
        if (s[1] == '[') return Csi(s, final);
        if (s[1] == 'O') {
            if (s.size() < 3) return final ? KeyOf(1, kEscKey) : Nothing(0);
            const std::optional<KeyStroke> key = LetterKey(s[2]);
            return key ? KeyOf(3, *key) : Nothing(3);
        }
        // Alt with a letter or digit is what DOS read as an extended key.
        const auto next = static_cast<uint8_t>(s[1]);
        if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
            return KeyOf(2, Extended(ScanCodeForCharacter(static_cast<uint8_t>(next | 0x20))));
        }
        if (next >= '1' && next <= '9') return KeyOf(2, Extended(static_cast<uint8_t>(120 + next - '1')));
        if (next == '0') return KeyOf(2, Extended(129));
        return KeyOf(1, kEscKey);
    }

    Parsed Csi(std::string_view s, bool final) {
        // The Linux console's F1 to F5: ESC [ [ A .. E.
        if (s.size() >= 3 && s[2] == '[') {
            if (s.size() < 4) return final ? KeyOf(1, kEscKey) : Nothing(0);
            if (s[3] >= 'A' && s[3] <= 'E') return KeyOf(4, Extended(static_cast<uint8_t>(kScanF1 + s[3] - 'A')));
            return Nothing(4);
        }
        size_t end = 2;
        while (end < s.size() && (static_cast<uint8_t>(s[end]) < 0x40 || static_cast<uint8_t>(s[end]) > 0x7E)) {
            if (end >= kLongestSequence) return Nothing(end);
            ++end;
        }
        if (end == s.size()) return final ? KeyOf(1, kEscKey) : Nothing(0);
        const std::string_view params = s.substr(2, end - 2);
        const char letter = s[end];
        const size_t used = end + 1;
        if (letter == 'M' && params.empty()) return X10Mouse(s, final);
        if (!params.empty() && params[0] == '<' && (letter == 'M' || letter == 'm')) {
            return SgrMouse(used, Numbers(params.substr(1)), letter == 'm');
        }
        if (letter == '~') {
            const std::optional<KeyStroke> key = TildeKey(Numbers(params)[0]);
            return key ? KeyOf(used, *key) : Nothing(used);
        }
        const std::optional<KeyStroke> key = LetterKey(letter);
        return key ? KeyOf(used, *key) : Nothing(used);
    }

    // ESC [ M and three bytes: the button code and the cell, each plus 32.
    Parsed X10Mouse(std::string_view s, bool final) {
        if (s.size() < 6) return final ? Nothing(s.size()) : Nothing(0);
        const auto at = [&](size_t i) { return static_cast<int>(static_cast<uint8_t>(s[i])); };
        return MouseReport(6, at(3) - 32, at(4) - 33, at(5) - 33, false);
    }

    Parsed SgrMouse(size_t used, const std::vector<int>& n, bool released) {
        if (n.size() < 3) return Nothing(used);
        return MouseReport(used, n[0], n[1] - 1, n[2] - 1, released);
    }

    // `code`: the button in the low two bits (0 left, 1 middle, 2 right; 3
    // a release of whatever was held, in the older form), 32 for motion, 64
    // for the wheel. `released`: the newer form's release of that button.
    Parsed MouseReport(size_t used, int code, int column, int row, bool released) {
        if (code & 64) return Nothing(used);
        static constexpr std::array<uint8_t, 3> kBits = {1, 4, 2};
        const int button = code & 3;
        if (!(code & 32)) {
            if (button == 3) {
                buttons_ = 0;
            } else if (released) {
                buttons_ = static_cast<uint8_t>(buttons_ & ~kBits[static_cast<size_t>(button)]);
            } else {
                buttons_ = static_cast<uint8_t>(buttons_ | kBits[static_cast<size_t>(button)]);
            }
        }
        Parsed p;
        p.used = used;
        p.event.mouse = TerminalMouse{column < 0 ? 0 : column, row < 0 ? 0 : row, buttons_};
        return p;
    }

    // A character of more than one byte, in code page 437 where it has one.
    Parsed Utf8(std::string_view s, bool final) {
        const auto lead = static_cast<uint8_t>(s[0]);
        const size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 1;
        if (length == 1) return Nothing(1);
        if (s.size() < length) return final ? Nothing(s.size()) : Nothing(0);
        const std::vector<char32_t> codes = DecodeUtf8(s.substr(0, length));
        if (codes.size() != 1) return Nothing(1);
        const int byte = UnicodeToCp437(codes[0]);
        if (byte < 128) return Nothing(length);
        return KeyOf(length, KeyStroke{static_cast<uint8_t>(byte), 0});
    }

    uint8_t& buttons_;
};

}  // namespace

void TerminalInput::Feed(std::string_view bytes, uint64_t nowMs) {
    if (bytes.empty()) return;
    pending_.append(bytes);
    lastFedMs_ = nowMs;
}

std::vector<TerminalEvent> TerminalInput::Take(uint64_t nowMs) {
    std::vector<TerminalEvent> events;
    const bool final = nowMs >= lastFedMs_ + kEscapeWaitMs;
    Parser parser(buttons_);
    size_t at = 0;
    while (at < pending_.size()) {
        Parsed p = parser.One(std::string_view(pending_).substr(at), final);
        if (p.used == 0) break;
        at += p.used;
        if (p.event.key || p.event.mouse) events.push_back(p.event);
    }
    pending_.erase(0, at);
    return events;
}

std::optional<uint64_t> TerminalInput::EscapeDueMs() const {
    if (pending_.empty()) return std::nullopt;
    return lastFedMs_ + kEscapeWaitMs;
}
