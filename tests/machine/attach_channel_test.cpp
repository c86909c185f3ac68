// The shared screen of the attached host: a screen written by one side is
// read back whole by the other in every mode of every adapter, and a
// segment that fails any check is refused without touching the adapter.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "machine/attach_channel.h"
#include "machine/machine.h"

namespace {

constexpr AdapterKind kKinds[] = {AdapterKind::Svga, AdapterKind::Vga, AdapterKind::Ega, AdapterKind::Cga,
                                  AdapterKind::Hercules};

// A segment in ordinary memory, as the player makes it (header and screen).
struct TestSegment {
    std::vector<uint64_t> storage = std::vector<uint64_t>(AttachSegmentBytes() / 8 + 1);
    AttachSegment segment{reinterpret_cast<uint8_t*>(storage.data()), AttachSegmentBytes()};
    AttachSegmentHeader& Header() { return *reinterpret_cast<AttachSegmentHeader*>(segment.base); }
};

// A page of `base`, with other values at its first and last pixel and at
// the ends of a row in the middle, so that a page copied to the wrong
// place or shifted shows.
void FillPage(std::vector<uint8_t>& page, int width, uint8_t base, uint8_t mask) {
    std::fill(page.begin(), page.end(), static_cast<uint8_t>(base & mask));
    const size_t row = page.size() / static_cast<size_t>(width) / 2 * static_cast<size_t>(width);
    for (size_t at : {size_t{0}, page.size() - 1, row, row + static_cast<size_t>(width) - 1}) {
        page[at] = static_cast<uint8_t>((base + 1 + at % 5) & mask);
    }
}

// An adapter in `mode` whose every page, palette entry and text cell holds
// a value that tells it apart, within the mode's colours.
Adapter Distinct(AdapterKind kind, int mode) {
    Adapter a;
    a.kind = kind;
    EXPECT_TRUE(AdapterSetMode(a, mode));
    const uint8_t mask = ColorMask(*a.info);
    for (size_t p = 0; p < a.pages.size(); ++p) FillPage(a.pages[p], a.width, static_cast<uint8_t>(p * 3 + 1), mask);
    if (!IsTextMode(*a.info)) {
        a.virtualPageAllocated = true;
        a.virtualPage.assign(static_cast<size_t>(a.width) * a.height, 0);
        FillPage(a.virtualPage, a.width, 2, mask);
    }
    for (size_t i = 0; i < a.text.size(); ++i) a.text[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 3)};
    a.cursorColumn = 17;
    a.cursorRow = 9;
    for (size_t i = 0; i < 16; ++i) a.paletteRegs[i] = static_cast<uint8_t>(63 - i);
    for (size_t i = 0; i < 256; ++i) {
        a.dacs[i] = {static_cast<uint8_t>(i & 63), static_cast<uint8_t>((i >> 2) & 63), static_cast<uint8_t>(63 - (i & 63))};
    }
    a.cgaPalette = 0;
    return a;
}

void ExpectSameScreen(const Adapter& got, const Adapter& want, const std::string& what) {
    EXPECT_EQ(got.mode, want.mode) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
    EXPECT_TRUE(got.pages == want.pages) << what;
    EXPECT_EQ(got.virtualPageAllocated, want.virtualPageAllocated) << what;
    EXPECT_TRUE(got.virtualPage == want.virtualPage) << what;
    EXPECT_TRUE(got.paletteRegs == want.paletteRegs) << what;
    EXPECT_TRUE(got.dacs == want.dacs) << what;
    EXPECT_EQ(got.cgaPalette, want.cgaPalette) << what;
    EXPECT_EQ(got.cursorColumn, want.cursorColumn) << what;
    EXPECT_EQ(got.cursorRow, want.cursorRow) << what;
    bool sameText = true;
    for (size_t i = 0; i < got.text.size(); ++i) {
        sameText = sameText && got.text[i].ch == want.text[i].ch && got.text[i].attr == want.text[i].attr;
    }
    EXPECT_TRUE(sameText) << what;
}

// The segment as the player writes it: its header and `a`'s whole screen.
void WriteSegment(TestSegment& s, const Adapter& a) {
    Machine player;
    player.adapter.kind = a.kind;
    AttachWriteHeader(s.segment, player);
    AttachWriteScreen(s.segment, a, true);
}

}  // namespace

TEST(AttachChannel, AWholeScreenComesBackInEveryModeOfEveryAdapter) {
    TestSegment s;
    for (AdapterKind kind : kKinds) {
        for (int mode = 0; mode < 30; ++mode) {
            if (!FindMode(mode) || AdapterPages(kind, mode) < 1) continue;
            const std::string what = std::string(AdapterKindName(kind)) + " mode " + std::to_string(mode);
            const Adapter written = Distinct(kind, mode);
            WriteSegment(s, written);
            Adapter read;
            read.kind = kind;
            ASSERT_TRUE(AttachReadScreen(s.segment, read)) << what;
            ExpectSameScreen(read, written, what);
        }
    }
}

// While the companion runs it sends the visible page alone; the player's
// other pages stay as they are while the mode does.
TEST(AttachChannel, TheVisiblePageAloneKeepsTheOtherPagesOfTheSameMode) {
    TestSegment s;
    Adapter companion = Distinct(AdapterKind::Vga, 16);
    WriteSegment(s, companion);
    std::fill(companion.pages[0].begin(), companion.pages[0].end(), 9);
    std::fill(companion.pages[1].begin(), companion.pages[1].end(), 4);
    AttachWriteScreen(s.segment, companion, false);

    Adapter player = Distinct(AdapterKind::Vga, 16);
    const std::vector<uint8_t> playersSecondPage = player.pages[1];
    ASSERT_TRUE(AttachReadScreen(s.segment, player));
    EXPECT_TRUE(player.pages[0] == companion.pages[0]);
    EXPECT_TRUE(player.pages[1] == playersSecondPage);

    // Another mode on the player's side: that mode is set, fresh, with the
    // visible page shown.
    Adapter other;
    other.kind = AdapterKind::Vga;
    ASSERT_TRUE(AdapterSetMode(other, 18));
    ASSERT_TRUE(AttachReadScreen(s.segment, other));
    EXPECT_EQ(other.mode, 16);
    EXPECT_TRUE(other.pages[0] == companion.pages[0]);
    EXPECT_EQ(std::count(other.pages[1].begin(), other.pages[1].end(), 0), static_cast<long>(other.pages[1].size()));
}

TEST(AttachChannel, PixelsBeyondTheModesColoursAreMasked) {
    TestSegment s;
    Adapter a = Distinct(AdapterKind::Svga, 18);
    WriteSegment(s, a);
    s.segment.base[s.Header().pixelsOffset + 5] = 0xF7;
    Adapter read;
    ASSERT_TRUE(AttachReadScreen(s.segment, read));
    EXPECT_EQ(read.pages[0][5], 0x07);
    EXPECT_EQ(read.pages[0][6], a.pages[0][6]);
}

// Whatever the other side wrote, a segment that fails a check is refused,
// and the adapter it was to be read into is left as it was.
TEST(AttachChannel, EveryBrokenSegmentIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(TestSegment&)> damage;
    };
    const Case cases[] = {
        {"another magic", [](TestSegment& s) { s.Header().magic[0] = 'X'; }},
        {"another version", [](TestSegment& s) { s.Header().version = kAttachVersion + 1; }},
        {"another header size", [](TestSegment& s) { s.Header().headerBytes -= 8; }},
        {"a size that is not the segment's", [](TestSegment& s) { s.Header().segmentBytes += 4096; }},
        {"pixels beyond the end", [](TestSegment& s) { s.Header().pixelsOffset = s.segment.size + 1; }},
        {"an unknown adapter", [](TestSegment& s) { s.Header().adapterKind = 9; }},
        {"a mode past the table", [](TestSegment& s) { s.Header().screen.mode = 99; }},
        {"a mode the table lacks", [](TestSegment& s) { s.Header().screen.mode = 2; }},
        {"a negative mode", [](TestSegment& s) { s.Header().screen.mode = -1; }},
        {"a mode the adapter lacks", [](TestSegment& s) { s.Header().screen.mode = 11; }},
        {"another width", [](TestSegment& s) { s.Header().screen.width = 641; }},
        {"another height", [](TestSegment& s) { s.Header().screen.height = 100000; }},
        {"more pages than the mode", [](TestSegment& s) { s.Header().screen.pages = 3; }},
        {"two pages, not complete",
         [](TestSegment& s) {
             s.Header().screen.pages = 2;
             s.Header().screen.complete = 0;
         }},
        {"a virtual page, not complete",
         [](TestSegment& s) {
             s.Header().screen.pages = 1;
             s.Header().screen.complete = 0;
             s.Header().screen.virtualPage = 1;
         }},
        {"a negative page count", [](TestSegment& s) { s.Header().screen.pages = -1; }},
        {"a segment too small for its header", [](TestSegment& s) { s.segment.size = sizeof(AttachSegmentHeader) - 1; }},
        {"a segment too small for its pixels",
         [](TestSegment& s) { s.segment.size = s.Header().segmentBytes = s.Header().pixelsOffset + 1000; }},
    };
    TestSegment s;
    const Adapter companion = Distinct(AdapterKind::Vga, 16);
    const Adapter before = Distinct(AdapterKind::Vga, 18);
    for (const Case& c : cases) {
        s.segment.size = AttachSegmentBytes();
        WriteSegment(s, companion);
        c.damage(s);
        const AttachSegment segment = s.segment;
        AttachSegmentHeader header;
        std::string error;
        EXPECT_FALSE(AttachCheckHeader(segment, header, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        Adapter player = before;
        EXPECT_FALSE(AttachReadScreen(segment, player)) << c.what;
        ExpectSameScreen(player, before, c.what);
        EXPECT_EQ(player.generation, before.generation) << c.what;
    }
}

TEST(AttachChannel, OnlyNamesOfOurChannelsMakeAnAddress) {
    sockaddr_un address{};
    socklen_t length = 0;
    EXPECT_TRUE(AttachSocketAddress("kalder-attach-12-1", address, length));
    EXPECT_EQ(address.sun_path[0], '\0');
    EXPECT_EQ(std::string(address.sun_path + 1, length - offsetof(sockaddr_un, sun_path) - 1), "kalder-attach-12-1");
    EXPECT_FALSE(AttachSocketAddress("/tmp/socket", address, length));
    EXPECT_FALSE(AttachSocketAddress("", address, length));
    EXPECT_FALSE(AttachSocketAddress("kalder-attach-" + std::string(200, '1'), address, length));
}
