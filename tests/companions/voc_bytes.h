// Voice files built byte by byte for the decoder's tests.
#pragma once

#include <cstdint>
#include <string>

namespace voc {

inline std::string U16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
inline std::string U24(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF)};
}
inline std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v & 0xFFFF)) + U16(static_cast<uint16_t>(v >> 16)); }
inline std::string Bytes(std::initializer_list<uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

// The 26-byte header (version 1.10 with its check word), the first block
// at `firstBlock`; the bytes between the header and it are zeros.
inline std::string Header(uint16_t firstBlock = 26) {
    std::string h = std::string("Creative Voice File\x1A", 20) + U16(firstBlock) + U16(0x010A) +
                    U16(static_cast<uint16_t>(~0x010A + 0x1234));
    if (firstBlock > 26) h += std::string(firstBlock - 26u, '\0');
    return h;
}

// A block of `type` holding `body`, whose length field says `length`
// (the body's own length unless a test lies).
inline std::string Block(uint8_t type, const std::string& body, int64_t length = -1) {
    return std::string(1, static_cast<char>(type)) + U24(static_cast<uint32_t>(length < 0 ? body.size() : length)) + body;
}

inline std::string SoundData(uint8_t timeConstant, uint8_t packing, const std::string& data) {
    return Block(1, std::string{static_cast<char>(timeConstant), static_cast<char>(packing)} + data);
}
inline std::string Continuation(const std::string& data) { return Block(2, data); }
inline std::string Silence(uint16_t framesLessOne, uint8_t timeConstant) {
    return Block(3, U16(framesLessOne) + std::string(1, static_cast<char>(timeConstant)));
}
inline std::string Extended(uint16_t timeConstant, uint8_t packing, uint8_t mode) {
    return Block(8, U16(timeConstant) + std::string{static_cast<char>(packing), static_cast<char>(mode)});
}
inline std::string NewSoundData(uint32_t rate, uint8_t bits, uint8_t channels, uint16_t codec,
                                const std::string& data) {
    return Block(9, U32(rate) + std::string{static_cast<char>(bits), static_cast<char>(channels)} + U16(codec) +
                        std::string(4, '\0') + data);
}
inline std::string Terminator() { return std::string(1, '\0'); }

}  // namespace voc
