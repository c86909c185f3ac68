/*
 * Computes default colours with 6-bit levels for red, green and blue: the 16 standard EGA colours,
 * and a 256-entry VGA table made of those 16, 16 greys and nine rings of 24 hues. The table is
 * built on the first call of DefaultVgaDacs and handed out by reference from then on.
 */
#include "machine/colors.h"

Rgb666 EgaColor(uint8_t value) {
    // Each primary has a 2/3 bit (RGB, bits 2..0) and a 1/3 bit (rgb, bits 5..3).
    auto level = [value](int high, int low) {
        // Value 20 is binary 010100: bit 2 gives red 42, bit 4 gives green 21 and blue stays 0, a
        // brown. Both bits of a primary together give 63, the full level.
        return static_cast<uint8_t>(((value >> high) & 1) * 42 + ((value >> low) & 1) * 21);
    };
    return {level(2, 5), level(1, 4), level(0, 3)};
}

Rgb666 StandardColor(int index) {
    // The mask keeps the index inside the 16 entries, so 17 reads entry 1.
    return EgaColor(StandardEgaPalette()[static_cast<size_t>(index & 15)]);
}

const std::array<uint8_t, 16>& StandardEgaPalette() {
    static constexpr std::array<uint8_t, 16> kPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                         56, 57, 58, 59, 60, 61, 62, 63};
    return kPalette;
}

namespace {

// One ring of 24 hues, from blue through magenta, red, yellow, green and cyan,
// built from five levels (lowest to highest) of one intensity and saturation.
void AddHueRing(std::array<Rgb666, 256>& dacs, size_t& at, const uint8_t (&l)[5]) {
    const uint8_t lo = l[0], hi = l[4];
    const uint8_t ring[24][3] = {
        {lo, lo, hi},   {l[1], lo, hi}, {l[2], lo, hi}, {l[3], lo, hi}, {hi, lo, hi},   {hi, lo, l[3]},
        {hi, lo, l[2]}, {hi, lo, l[1]}, {hi, lo, lo},   {hi, l[1], lo}, {hi, l[2], lo}, {hi, l[3], lo},
        {hi, hi, lo},   {l[3], hi, lo}, {l[2], hi, lo}, {l[1], hi, lo}, {lo, hi, lo},   {lo, hi, l[1]},
        {lo, hi, l[2]}, {lo, hi, l[3]}, {lo, hi, hi},   {lo, l[3], hi}, {lo, l[2], hi}, {lo, l[1], hi},
    };
    for (const auto& c : ring) dacs[at++] = {c[0], c[1], c[2]};
}

std::array<Rgb666, 256> BuildDefaultDacs() {
    std::array<Rgb666, 256> dacs{};
    for (int i = 0; i < 16; ++i) dacs[static_cast<size_t>(i)] = StandardColor(i);
    static constexpr uint8_t kGreys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    for (size_t i = 0; i < 16; ++i) dacs[16 + i] = {kGreys[i], kGreys[i], kGreys[i]};
    // Three groups of three rings, with peaks of 63, 28 and 16; within a group the lowest level
    // rises, which makes the hues paler.
    static constexpr uint8_t kLevels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    // Nine rings of 24 take this from 32 to 248; a tenth would run past the table's end.
    size_t at = 32;
    for (const auto& levels : kLevels) AddHueRing(dacs, at, levels);
    return dacs;  // 248..255 stay black
}

}  // namespace

const std::array<Rgb666, 256>& DefaultVgaDacs() {
    static const std::array<Rgb666, 256> kDacs = BuildDefaultDacs();
    return kDacs;
}
