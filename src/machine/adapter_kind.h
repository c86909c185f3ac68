// Adapter kinds: which modes a machine's display adapter offers and how many
// pages of each, as the real cards did (the pages column of the mode table,
// modes.h). The fallbacks of the display layer are decided by these answers.
#pragma once

#include <optional>
#include <string_view>

enum class AdapterKind { Svga, Vga, Ega, Cga, Hercules };

// Pages the adapter has in `mode`; 0 when it cannot show the mode at all.
int AdapterPages(AdapterKind kind, int mode);

// True for the kinds that answer the SVGA set-up (modes above 23).
bool AdapterHasSvga(AdapterKind kind);

// "svga", "vga", "ega", "cga", "hercules"; nullopt for anything else.
std::optional<AdapterKind> ParseAdapterKind(std::string_view name);
const char* AdapterKindName(AdapterKind kind);
