/*
 * Two glyph tables carry the whole mapping: byte to code point is an index into them, and the way
 * back is a search through that same function, so the two directions cannot disagree. The string
 * conversions put a UTF-8 encoder or decoder around these single-character steps. Nothing is kept
 * between calls.
 */
#include "machine/cp437.h"

#include <array>

namespace {

// Bytes a UTF-8 sequence starting with `lead` has, or 0 for a byte that
// cannot start one.
int Utf8Length(uint8_t lead) {
    // Continuation bytes (80 to BF) and F8 upwards match none of these tests and get 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The glyphs of bytes 0..31 and 128..255, as UTF-8 text, one per code.
constexpr std::u32string_view kLow =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view kHigh =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

// Cp437ToUnicode indexes both tables without a bounds check, and one glyph lost in an edit would
// shift every code after it.
static_assert(kLow.size() == 32);
static_assert(kHigh.size() == 128);

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
    if (byte < 32) return kLow[byte];
    if (byte == 127) return U'⌂';
    if (byte < 127) return byte;
    return kHigh[byte - 128u];
}

// Printable ASCII maps to itself, so a space gives 32 and never byte 0, whose glyph is also a
// blank. Codes 0 and 127 give -1, which is why Utf8ToCp437 handles them itself.
int UnicodeToCp437(char32_t code) {
    if (code >= 32 && code < 127) return static_cast<int>(code);
    for (int b = 0; b < 256; ++b) {
        if (b >= 32 && b < 127) continue;
        if (Cp437ToUnicode(static_cast<uint8_t>(b)) == code) return b;
    }
    return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp437ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(ch)));
    return out;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = static_cast<uint8_t>(text[i]);
        const int length = Utf8Length(lead);
        // The whole sequence must fit in the text before its continuation bytes are read.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        // The mask keeps the payload bits of the lead byte. For C3 A9, C3 & 1F is 3, and (3 << 6)
        // | 29 gives E9, the code of é.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            const uint8_t next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead byte is used up, so the bytes after it are decoded afresh: E2 41 42 gives
        // three codes.
        if (!valid) {
            codes.push_back(lead);
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<size_t>(length);
    }
    return codes;
}

std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
    std::string bytes;
    for (char32_t code : DecodeUtf8(utf8)) {
        // Control characters are the same bytes in a DOS text.
        const int byte = code < 32 || code == 127 ? static_cast<int>(code) : UnicodeToCp437(code);
        // One character without a place rejects the whole text; empty text gives an empty string,
        // not nullopt.
        if (byte < 0) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}
