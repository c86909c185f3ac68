// Loadable fonts: the file format, the fonts the kit holds, and text drawn
// in the current one.
#include "gfx/font_kgl.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>

#include "gfx/canvas.h"
#include "gfx/draw.h"
#include "gfx/state.h"
#include "machine/machine.h"
#include "machine/regular_file.h"

namespace {

// Slot index of "A": 65 - 32 = 33.
constexpr int kLetterA = 'A' - kKglFirstChar;

// Owns the loaded fonts by handle. Handles start at 1, so a current of 0 matches no entry and
// means that no font is selected.
struct FontTable {
    std::map<int, std::unique_ptr<KglFont>> fonts;
    int current = 0;
    int nextHandle = 1;
};

FontTable& Fonts() {
    static FontTable table;
    return table;
}

// The pointer is borrowed from the table and dies when GfxFreeFont erases that font, so fetch it
// anew for each operation instead of keeping it.
const KglFont* CurrentFont() {
    FontTable& t = Fonts();
    auto it = t.fonts.find(t.current);
    return it == t.fonts.end() ? nullptr : it->second.get();
}

int RowBytes(int width) { return (width + 7) / 8; }

// Whether every byte of a bitmap row is zero, the padding bits past the
// width included: a set padding bit draws nothing, yet makes the row count
// as ink for the baseline. Bytes past the end of the slot count as zero.
bool RowBlank(const KglFont& font, int slot, int row) {
    const size_t rowBytes = static_cast<size_t>(RowBytes(font.width[static_cast<size_t>(slot)]));
    const size_t slotBytes = font.SlotBytes();
    const size_t begin = static_cast<size_t>(row) * rowBytes;
    // A row may straddle the end of its slot or start beyond it. Capping both bounds keeps the
    // scan out of the next character's slot; a row wholly past the end gives an empty range, which
    // counts as blank.
    const size_t end = std::min(begin + rowBytes, slotBytes);
    const auto* bytes = font.slots.data() + static_cast<size_t>(slot) * slotBytes;
    return std::all_of(bytes + std::min(begin, end), bytes + end, [](uint8_t b) { return b == 0; });
}

// Accepts 32 to 126. Slot 95, for byte 127, exists in the file but is never drawn as text, because
// that byte switches the colour.
bool Drawable(uint8_t c) { return c >= kKglFirstChar && c < kKglColorSwitch; }

// Calls draw(c) for every character of `text` that has a bitmap, and
// colour(b) for every colour switch.
template <typename Draw, typename Colour>
void ForEachCharacter(std::string_view text, Draw draw, Colour colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (b == kKglColorSwitch) {
            // The colour byte is consumed here, so a value such as 65 is not also drawn as "A". A
            // switch that ends the text has no colour and is ignored.
            if (i + 1 < text.size()) colour(static_cast<uint8_t>(text[++i]));
            continue;
        }
        if (Drawable(b)) draw(b);
    }
}

int Clamp(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// `bottom` is the character's last row, inclusive: with h = 8 and bottom = 20 it covers rows 13 to
// 20. Positions are 64-bit so that text starting far off the screen cannot overflow before it is
// clipped.
void DrawCharacter(const gfx::Canvas& c, const KglFont& font, uint8_t ch, int64_t left,
                   int64_t bottom, uint8_t ink) {
    const int w = font.width[ch - kKglFirstChar];
    const int h = font.height[ch - kKglFirstChar];
    const int64_t top = bottom - (h - 1);
    if (left >= c.width || left + w <= 0 || top >= c.height || bottom < 0) return;
    for (int row = 0; row < h; ++row) {
        int64_t y = top + row;
        if (y < 0 || y >= c.height) continue;
        uint8_t* line = c.Row(static_cast<int>(y));
        for (int col = 0; col < w; ++col) {
            int64_t x = left + col;
            if (x >= 0 && x < c.width && font.Ink(ch, col, row)) line[x] = ink;
        }
    }
}

}  // namespace

bool KglFont::Ink(uint8_t c, int col, int row) const {
    if (c < kKglFirstChar || c >= kKglFirstChar + kKglChars) return false;
    const int i = c - kKglFirstChar;
    if (col < 0 || row < 0 || col >= width[i] || row >= height[i]) return false;
    const size_t offset = static_cast<size_t>(row) * RowBytes(width[i]) + col / 8;
    if (offset >= SlotBytes()) return false;
    // Column 10 lies in byte 1 of its row; shifting that byte left by 10 % 8 = 2 brings its bit to
    // the top, where 0x80 tests it.
    return (slots[i * SlotBytes() + offset] << (col % 8)) & 0x80;
}

// Two size bytes, then a width, a height and a slot for each character: A = 1, B = 8 gives 2 + 96
// * (2 + 8) = 962.
size_t KglFileBytes(uint8_t a, uint8_t b) {
    return 2 + static_cast<size_t>(kKglChars) * (2 + static_cast<size_t>(a) * b);
}

int KglBaseline(const KglFont& font) {
    const int h = font.height[kLetterA];
    int blank = 0;
    for (int row = h - 1; row >= 0; --row) {
        if (!RowBlank(font, kLetterA, row)) return blank;
        ++blank;
    }
    return 0;
}

bool ParseKglFont(std::string_view bytes, KglFont& font) {
    if (bytes.size() < 2) return false;
    // The caller's font is overwritten from here on, even if the size check below then fails.
    font = KglFont{};
    font.a = static_cast<uint8_t>(bytes[0]);
    font.b = static_cast<uint8_t>(bytes[1]);
    if (bytes.size() < KglFileBytes(font.a, font.b)) return false;
    std::copy_n(bytes.begin() + 2, kKglChars, font.width.begin());
    std::copy_n(bytes.begin() + 2 + kKglChars, kKglChars, font.height.begin());
    font.slots.assign(bytes.begin() + kKglHeaderBytes,
                      bytes.begin() + static_cast<long>(KglFileBytes(font.a, font.b)));
    // Needs the widths, heights and slots in place, since it scans the bitmap of "A".
    font.baseline = KglBaseline(font);
    return true;
}

std::string EncodeKglFont(const KglFont& font) {
    std::string out(KglFileBytes(font.a, font.b), '\0');
    out[0] = static_cast<char>(font.a);
    out[1] = static_cast<char>(font.b);
    std::copy(font.width.begin(), font.width.end(), out.begin() + 2);
    std::copy(font.height.begin(), font.height.end(), out.begin() + 2 + kKglChars);
    // Missing slot bytes stay zero from the string's initial fill, and surplus ones are dropped.
    size_t n = std::min(font.slots.size(), out.size() - kKglHeaderBytes);
    std::copy_n(font.slots.begin(), n, out.begin() + kKglHeaderBytes);
    return out;
}

int GfxLoadFont(const std::string& path) {
    int64_t size = 0;
    int fd = OpenRegularFile(path, size);
    if (fd < 0) return 0;
    std::string bytes(2, '\0');
    bool ok = size >= 2 && ReadUpTo(fd, bytes.data(), 2) == 2;
    // The two size bytes alone fix the length needed, so the file size can be checked before the
    // buffer grows.
    size_t need = ok ? KglFileBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1])) : 0;
    ok = ok && static_cast<uint64_t>(size) >= need;
    if (ok) {
        bytes.resize(need);
        ok = ReadUpTo(fd, bytes.data() + 2, need - 2) == need - 2;
    }
    close(fd);
    auto font = std::make_unique<KglFont>();
    if (!ok || !ParseKglFont(bytes, *font)) return 0;
    FontTable& t = Fonts();
    int handle = t.nextHandle;
    // Wraps to 1 rather than overflowing, which also keeps 0 free as the failure result.
    t.nextHandle = t.nextHandle == std::numeric_limits<int>::max() ? 1 : t.nextHandle + 1;
    t.fonts[handle] = std::move(font);
    t.current = handle;
    return handle;
}

void GfxFreeFont(int handle) {
    FontTable& t = Fonts();
    if (handle < 0) t.fonts.clear();
    else t.fonts.erase(handle);
    // Freeing some other font, or an unknown handle, leaves the current one selected.
    if (!t.fonts.count(t.current)) t.current = 0;
}

int GfxFontTextWidth(std::string_view text) {
    const KglFont* font = CurrentFont();
    if (!font) return 0;
    int64_t w = 0;
    // Colour switches add no width. The sum is 64-bit and is clamped only on return.
    ForEachCharacter(text, [&](uint8_t c) { w += font->width[c - kKglFirstChar]; }, [](uint8_t) {});
    return Clamp(w);
}

int GfxFontTextHeight(std::string_view text) {
    const KglFont* font = CurrentFont();
    if (!font) return 0;
    int h = 0;
    ForEachCharacter(text, [&](uint8_t c) { h = std::max<int>(h, font->height[c - kKglFirstChar]); },
                     [](uint8_t) {});
    return h;
}

void GfxFontPrint(std::string_view text) {
    const KglFont* font = CurrentFont();
    if (!font || text.empty()) return;
    GfxState& k = Kit();
    const int64_t width = GfxFontTextWidth(text);
    const int64_t height = GfxFontTextHeight(text);
    int64_t x = k.x;
    // Puts the lowest inked row of "A" on the cursor row: with y = 100 and baseline 2, the
    // bitmap's bottom is row 102.
    int64_t bottom = static_cast<int64_t>(k.y) + font->baseline;
    if (k.fontJustifyX == 0) x -= (width - 1) / 2;
    // Right alignment puts the last column on the cursor: width 9 starts the text 8 pixels to its
    // left.
    if (k.fontJustifyX > 0) x -= width - 1;
    if (k.fontJustifyY == 0) bottom += (height - font->baseline - 1) / 2;
    // Puts the top of the tallest character on the cursor row: y = 100, height 8 and baseline 2
    // give bottom 102 + 5 = 107 and top 100.
    if (k.fontJustifyY > 0) bottom += height - font->baseline - 1;
    gfx::Canvas c = gfx::DrawCanvas();
    ForEachCharacter(
        text,
        [&](uint8_t ch) {
            MachineKeepAlive();
            // The colour is read for each character, so a switch affects those after it. Without a
            // valid canvas nothing is drawn, but x still advances and the cursor moves.
            if (c.Valid()) DrawCharacter(c, *font, ch, x, bottom, k.color & c.mask);
            x += font->width[ch - kKglFirstChar];
        },
        [](uint8_t colour) { GfxSetColor(colour); });
    if (c.Valid()) gfx::Touched(c);
    k.x = Clamp(x);
}
