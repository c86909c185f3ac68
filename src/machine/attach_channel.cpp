/*
 * Copies an adapter's state into and out of a shared memory segment: a fixed header first, then
 * the raw pixels from a page-aligned offset. AttachWriteHeader replaces the whole header, screen
 * included, so AttachWriteScreen has to come after it. AttachReadScreen takes a private copy of
 * the header through AttachCheckHeader, tests its screen again for the receiving adapter, and only
 * then changes that adapter. ScreenFits is the size rule behind both tests. The socket address of
 * a channel is built here too.
 */
#include "machine/attach_channel.h"

#include <algorithm>
#include <cstring>

#include "machine/machine.h"

namespace {

constexpr size_t kPageAlignment = 4096;

// Rounds the header size up to whole blocks of 4096 bytes: a header of 4856 bytes gives (4856 +
// 4095) / 4096 = 2 blocks, so the pixels start at 8192.
constexpr size_t PixelsOffset() {
    return (sizeof(AttachSegmentHeader) + kPageAlignment - 1) / kPageAlignment * kPageAlignment;
}

constexpr AdapterKind kKinds[] = {AdapterKind::Svga, AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Cga,
                                  AdapterKind::Hercules};

// The most pixels any adapter holds in one mode: its pages and the
// virtual page.
size_t MostPixels() {
    size_t most = 0;
    for (int mode = 0; mode < 64; ++mode) {
        const ModeInfo* info = FindMode(mode);
        if (!info || IsTextMode(*info)) continue;
        for (AdapterKind kind : kKinds) {
            const size_t pages = static_cast<size_t>(std::max(AdapterPages(kind, mode), 0));
            // The one added is the virtual page: 8 pages of 320 x 200 would need 9 x 64000 =
            // 576000 bytes.
            most = std::max(most, (pages + 1) * static_cast<size_t>(info->width) * info->height);
        }
    }
    return most;
}

size_t PageBytes(const AttachScreen& s) { return static_cast<size_t>(s.width) * static_cast<size_t>(s.height); }

// Relies on Hercules being the last enumerator: a kind added after it must be brought in here and
// in kKinds.
bool KnownKind(uint8_t kind) { return kind <= static_cast<uint8_t>(AdapterKind::Hercules); }

// The screen's sizes agree with the mode table, the adapter kind and the
// room in the segment.
bool ScreenFits(const AttachScreen& s, AdapterKind kind, size_t room) {
    const ModeInfo* info = FindMode(s.mode);
    if (!info || AdapterPages(kind, s.mode) < 1) return false;
    if (s.width != info->width || s.height != info->height) return false;
    if (IsTextMode(*info)) return s.pages == 0 && !s.virtualPage;
    // A complete screen must carry exactly the pages the kind has, because the reader indexes its
    // own pages by this count. A partial one carries page 0 alone and cannot bring a virtual page.
    const int wanted = s.complete ? AdapterPages(kind, s.mode) : 1;
    if (s.pages != wanted || (s.virtualPage && !s.complete)) return false;
    const size_t images = static_cast<size_t>(s.pages) + (s.virtualPage ? 1 : 0);
    return images * PageBytes(s) <= room;
}

// Pixels are kept within the mode's colours, as the adapter keeps them
// when they are drawn; eight at a time.
void CopyMasked(uint8_t* to, const uint8_t* from, size_t n, uint8_t mask) {
    // The mask is applied to the destination after the copy, because the source is shared memory
    // that another process may still be writing.
    std::memcpy(to, from, n);
    if (mask == 0xFF) return;
    // A mask of 0x0F becomes eight bytes of 0x0F. With 13 pixels, one wide step handles 8 and the
    // last loop the other 5.
    const uint64_t wide = 0x0101010101010101ull * mask;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t eight = 0;
        std::memcpy(&eight, to + i, 8);
        eight &= wide;
        std::memcpy(to + i, &eight, 8);
    }
    for (; i < n; ++i) to[i] &= mask;
}

// Odd values are forced into range instead of refused: the cursor lands on the 80 x 25 grid, and
// each DAC level keeps its low 6 bits, so 64 becomes 0.
void ReadShownState(const AttachScreen& s, Adapter& a) {
    a.cursorColumn = std::clamp(s.cursorColumn, 0, kTextColumns - 1);
    a.cursorRow = std::clamp(s.cursorRow, 0, kTextRows - 1);
    for (size_t i = 0; i < a.text.size(); ++i) a.text[i] = {s.text[2 * i], s.text[2 * i + 1]};
    std::copy(std::begin(s.paletteRegs), std::end(s.paletteRegs), a.paletteRegs.begin());
    for (size_t i = 0; i < a.dacs.size(); ++i) {
        a.dacs[i] = {static_cast<uint8_t>(s.dacs[3 * i] & 63), static_cast<uint8_t>(s.dacs[3 * i + 1] & 63),
                     static_cast<uint8_t>(s.dacs[3 * i + 2] & 63)};
    }
    a.cgaPalette = s.cgaPalette & 1;
    a.virtualMemoryAvailable = s.virtualMemoryAvailable != 0;
}

}  // namespace

size_t AttachSegmentBytes() {
    static const size_t bytes = PixelsOffset() + MostPixels();
    return bytes;
}

void AttachWriteHeader(AttachSegment s, const Machine& m) {
    AttachSegmentHeader h;
    std::memcpy(h.magic, kAttachMagic, sizeof h.magic);
    h.version = kAttachVersion;
    h.headerBytes = sizeof(AttachSegmentHeader);
    h.segmentBytes = s.size;
    h.pixelsOffset = PixelsOffset();
    h.adapterKind = static_cast<uint8_t>(m.adapter.kind);
    h.mousePresent = m.mouse.present ? 1 : 0;
    std::memcpy(s.base, &h, sizeof h);
}

// The order of the tests matters: the pixel offset is known to lie within the segment before the
// room is found by subtraction, which would otherwise wrap to a huge unsigned number, and the kind
// is known before it is cast to the enum.
bool AttachCheckHeader(AttachSegment s, AttachSegmentHeader& h, std::string& error) {
    if (!s.base || s.size < sizeof h) {
        error = "the shared screen is too small";
        return false;
    }
    std::memcpy(&h, s.base, sizeof h);
    if (std::memcmp(h.magic, kAttachMagic, sizeof h.magic) != 0) {
        error = "the shared screen is not one of ours";
    } else if (h.version != kAttachVersion) {
        error = "the shared screen has version " + std::to_string(h.version) + ", not " +
                std::to_string(kAttachVersion);
    } else if (h.headerBytes != sizeof h || h.segmentBytes != s.size || h.pixelsOffset < sizeof h ||
               h.pixelsOffset > s.size || !KnownKind(h.adapterKind)) {
        error = "the shared screen's sizes do not agree";
    } else if (!ScreenFits(h.screen, static_cast<AdapterKind>(h.adapterKind), s.size - h.pixelsOffset)) {
        error = "the shared screen holds no screen of its adapter";
    } else {
        return true;
    }
    return false;
}

void AttachWriteScreen(AttachSegment s, const Adapter& a, bool complete) {
    if (!s.base || s.size < PixelsOffset()) return;
    auto* h = reinterpret_cast<AttachSegmentHeader*>(s.base);
    AttachScreen& out = h->screen;
    out.mode = a.mode;
    out.width = a.width;
    out.height = a.height;
    const bool text = IsTextMode(*a.info);
    out.pages = text ? 0 : complete ? static_cast<int32_t>(a.pages.size()) : 1;
    out.complete = complete ? 1 : 0;
    out.virtualPage = complete && !text && a.virtualPageAllocated ? 1 : 0;
    out.virtualMemoryAvailable = a.virtualMemoryAvailable ? 1 : 0;
    out.cgaPalette = static_cast<uint8_t>(a.cgaPalette);
    out.cursorColumn = a.cursorColumn;
    out.cursorRow = a.cursorRow;
    std::copy(a.paletteRegs.begin(), a.paletteRegs.end(), out.paletteRegs);
    for (size_t i = 0; i < a.dacs.size(); ++i) {
        out.dacs[3 * i] = a.dacs[i].r;
        out.dacs[3 * i + 1] = a.dacs[i].g;
        out.dacs[3 * i + 2] = a.dacs[i].b;
    }
    for (size_t i = 0; i < a.text.size(); ++i) {
        out.text[2 * i] = a.text[i].ch;
        out.text[2 * i + 1] = a.text[i].attr;
    }
    const size_t pageBytes = PageBytes(out);
    const size_t images = static_cast<size_t>(out.pages) + out.virtualPage;
    if (PixelsOffset() + images * pageBytes > s.size) {
        // Not a segment of AttachSegmentBytes(): nothing to show rather
        // than a write past its end.
        out.pages = 0;
        // A graphics screen with no pages fails ScreenFits, so the reader refuses it and keeps the
        // screen it has.
        out.virtualPage = 0;
        return;
    }
    uint8_t* pixels = s.base + PixelsOffset();
    for (int32_t p = 0; p < out.pages; ++p) {
        std::memcpy(pixels + static_cast<size_t>(p) * pageBytes, a.pages[static_cast<size_t>(p)].data(), pageBytes);
    }
    if (out.virtualPage) std::memcpy(pixels + static_cast<size_t>(out.pages) * pageBytes, a.virtualPage.data(), pageBytes);
}

bool AttachReadScreen(AttachSegment s, Adapter& a) {
    std::string error;
    AttachSegmentHeader h;
    if (!AttachCheckHeader(s, h, error)) return false;
    const AttachScreen& in = h.screen;
    // The companion's adapter is the player's kind: a mode the player's
    // adapter lacks is not one it could have set.
    if (!ScreenFits(in, a.kind, s.size - h.pixelsOffset)) return false;
    // A complete screen sets the mode even when it is already in force, for fresh pages. A partial
    // one in the same mode skips this, so that the pages after page 0 keep their contents.
    // ReadShownState has to follow, since a mode set loads the default palette.
    if (in.mode != a.mode || in.complete) {
        if (!AdapterSetMode(a, in.mode)) return false;
    }
    ReadShownState(in, a);
    const size_t pageBytes = PageBytes(in);
    const uint8_t* pixels = s.base + h.pixelsOffset;
    const uint8_t mask = ColorMask(*a.info);
    for (int32_t p = 0; p < in.pages; ++p) {
        CopyMasked(a.pages[static_cast<size_t>(p)].data(), pixels + static_cast<size_t>(p) * pageBytes, pageBytes, mask);
    }
    if (in.complete) {
        a.virtualPageAllocated = in.virtualPage != 0;
        a.virtualPage.assign(a.virtualPageAllocated ? pageBytes : 0, 0);
        if (a.virtualPageAllocated) {
            CopyMasked(a.virtualPage.data(), pixels + static_cast<size_t>(in.pages) * pageBytes, pageBytes, mask);
        }
    }
    AdapterTouched(a);
    return true;
}

bool AttachSocketAddress(const std::string& name, sockaddr_un& address, socklen_t& length) {
    address = {};
    address.sun_family = AF_UNIX;
    // An abstract name: a leading zero byte, then the name, without an end.
    if (name.rfind(kAttachNamePrefix, 0) != 0 || name.size() + 1 > sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // Each byte within the length is part of an abstract name, so only the leading zero and the
    // name are counted: "kalder-attach-12-1" has 18 characters and adds 19 to the offset of
    // sun_path.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return true;
}
