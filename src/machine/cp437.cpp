#include "machine/cp437.h"

#include <array>

namespace {

// The glyphs of bytes 0..31 and 128..255, as UTF-8 text, one per code.
constexpr std::u32string_view kLow =
    U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u32string_view kHigh =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

static_assert(kLow.size() == 32);
static_assert(kHigh.size() == 128);

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
    if (byte < 32) return kLow[byte];
    if (byte == 127) return U'⌂';
    if (byte < 127) return byte;
    return kHigh[byte - 128u];
}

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
