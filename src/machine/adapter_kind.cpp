#include "machine/adapter_kind.h"

namespace {

// Pages per mode, modes 0..29, for each kind. The numbers follow the memory
// of the cards: a 256 KB EGA/VGA and a 1 MB SVGA, 16 KB on CGA, 64 KB on
// Hercules. A VGA has no Tandy or Hercules modes, so 9, 11 and 12 are absent
// there and the fallbacks of the display layer take over, as on real cards.
constexpr int kNo = 0;
constexpr int kSvgaPages[30] = {kNo, kNo, kNo, 1, 1, 1, 1, kNo, kNo, kNo, kNo, kNo, kNo, 8, 4,
                                2, 2, 1, 1, 1, 4, 2, 3, 1, 4, 3, 2, 1, 4, 2};
constexpr int kVgaPages[30] = {kNo, kNo, kNo, 1, 1, 1, 1, kNo, kNo, kNo, kNo, kNo, kNo, 8, 4,
                               2, 2, 1, 1, 1, 4, 2, 3, 1, kNo, kNo, kNo, kNo, kNo, kNo};
constexpr int kEgaPages[30] = {kNo, kNo, kNo, 1, 1, 1, 1, kNo, kNo, kNo, kNo, kNo, kNo, 8, 4,
                               2, 2, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo};
constexpr int kCgaPages[30] = {kNo, kNo, kNo, 1, 1, 1, 1, kNo};
constexpr int kHerculesPages[30] = {kNo, kNo, kNo, kNo, kNo, kNo, kNo, 1, kNo, kNo, kNo, 2, 2};

const int* PagesFor(AdapterKind kind) {
    switch (kind) {
        case AdapterKind::Svga: return kSvgaPages;
        case AdapterKind::Vga: return kVgaPages;
        case AdapterKind::Ega: return kEgaPages;
        case AdapterKind::Cga: return kCgaPages;
        case AdapterKind::Hercules: return kHerculesPages;
    }
    return kCgaPages;
}

}  // namespace

int AdapterPages(AdapterKind kind, int mode) {
    if (mode < 0 || mode >= 30) return 0;
    return PagesFor(kind)[mode];
}

bool AdapterHasSvga(AdapterKind kind) { return kind == AdapterKind::Svga; }

std::optional<AdapterKind> ParseAdapterKind(std::string_view name) {
    if (name == "svga") return AdapterKind::Svga;
    if (name == "vga") return AdapterKind::Vga;
    if (name == "ega") return AdapterKind::Ega;
    if (name == "cga") return AdapterKind::Cga;
    if (name == "hercules") return AdapterKind::Hercules;
    return std::nullopt;
}

const char* AdapterKindName(AdapterKind kind) {
    switch (kind) {
        case AdapterKind::Svga: return "svga";
        case AdapterKind::Vga: return "vga";
        case AdapterKind::Ega: return "ega";
        case AdapterKind::Cga: return "cga";
        case AdapterKind::Hercules: return "hercules";
    }
    return "svga";
}
