// Small .KGL fonts drawn as ASCII art, for the tests of the font loader and
// the text commands. Header only: it needs the kit, which the support
// library does not link.
#pragma once

#include <string>
#include <vector>

#include "gfx/font_kgl.h"

class TestFont {
public:
    // Slots of a x b bytes.
    TestFont(uint8_t a, uint8_t b) {
        font_.a = a;
        font_.b = b;
        font_.slots.assign(kKglChars * font_.SlotBytes(), 0);
    }

    // Character `c` as rows of '#' (ink) and '.' (blank), top row first;
    // its width is the length of the rows and its height their number.
    TestFont& Glyph(char c, const std::vector<std::string>& rows) {
        int i = static_cast<uint8_t>(c) - kKglFirstChar;
        int w = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        font_.width[i] = static_cast<uint8_t>(w);
        font_.height[i] = static_cast<uint8_t>(rows.size());
        size_t rowBytes = (w + 7) / 8;
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t col = 0; col < rows[r].size(); ++col) {
                if (rows[r][col] != '#') continue;
                size_t at = i * font_.SlotBytes() + r * rowBytes + col / 8;
                if (at < (i + 1) * font_.SlotBytes()) font_.slots[at] |= 0x80 >> (col % 8);
            }
        }
        return *this;
    }

    // Character `c` as a solid w x h block.
    TestFont& Solid(char c, int w, int h) {
        return Glyph(c, std::vector<std::string>(h, std::string(w, '#')));
    }

    // Width and height of `c` without touching its bitmap.
    TestFont& Size(char c, uint8_t w, uint8_t h) {
        font_.width[static_cast<uint8_t>(c) - kKglFirstChar] = w;
        font_.height[static_cast<uint8_t>(c) - kKglFirstChar] = h;
        return *this;
    }

    // Sets bits of byte `offset` of c's slot, such as the padding bits past
    // the width at the end of a row, which are never drawn.
    TestFont& SetBits(char c, size_t offset, uint8_t bits) {
        font_.slots[(static_cast<uint8_t>(c) - kKglFirstChar) * font_.SlotBytes() + offset] |= bits;
        return *this;
    }

    std::string Bytes() const { return EncodeKglFont(font_); }

private:
    KglFont font_;
};
