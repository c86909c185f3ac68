/*
 * Looks up how many pages an adapter kind has in a mode, and converts kinds to and from their
 * lower-case names. The names round-trip: ParseAdapterKind turns what AdapterKindName gives for a
 * kind back into that kind.
 */
#include "machine/adapter_kind.h"

#include "machine/modes.h"

int AdapterPages(AdapterKind kind, int mode) {
    const ModePages& pages = ModeFacts(mode).pages;
    switch (kind) {
        case AdapterKind::Svga: return pages.svga;
        case AdapterKind::Vga: return pages.vga;
        case AdapterKind::Ega: return pages.ega;
        case AdapterKind::Cga: return pages.cga;
        case AdapterKind::Hercules: return pages.hercules;
    }
    return 0;
}

bool AdapterHasSvga(AdapterKind kind) { return kind == AdapterKind::Svga; }

// The match is exact and case-sensitive, so "SVGA" gives nullopt, as does an empty name.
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
