#include "services/mode_traits.h"

#include <array>
#include <cstddef>

namespace {

using P = KeptPalette;

constexpr ModeTraits kDefault{};

// Modes 0..29. The fallback is what a failed availability test substitutes;
// 17 and 18 fall to 16 and from there, if need be, to 6. Mode 5 is 320 pixels wide but the player never treated it as
// narrow; modes 4, 12, 13 and 19 to 23 are.
constexpr std::array<ModeTraits, 30> kTraits = {{
    /* 0 */ kDefault,
    /* 1 */ kDefault,
    /* 2 */ kDefault,
    /* 3 */ {false, 10, 8, P::None, 1, -1},  // becomes 7 before the test, see SetVideoMode
    /* 4 */ {true, 10, 8, P::None, 4, -1},
    /* 5 */ {false, 10, 8, P::None, 4, -1},
    /* 6 */ {false, 10, 8, P::None, 8, -1},
    /* 7 */ {false, 10, 8, P::None, 1, -1},
    /* 8 */ kDefault,
    /* 9 */ {false, 10, 8, P::None, 2, 4},
    /* 10 */ kDefault,
    /* 11 */ {false, 10, 14, P::None, 8, 16},
    /* 12 */ {true, 10, 8, P::None, 4, 4},
    /* 13 */ {true, 10, 8, P::None, 2, 4},
    /* 14 */ {false, 10, 8, P::EgaRegisters, 2, 6},
    /* 15 */ {false, 15, 14, P::None, 2, 6},
    /* 16 */ {false, 15, 14, P::EgaRegisters, 2, 6},
    /* 17 */ {false, 18, 16, P::None, 2, 16},
    /* 18 */ {false, 18, 16, P::Dacs16, 2, 16},
    /* 19 */ {true, 10, 8, P::Dacs256, 1, 4},
    /* 20 */ {true, 10, 8, P::Dacs256, 1, 4},
    /* 21 */ {true, 18, 16, P::Dacs256, 1, -1},
    /* 22 */ {true, 10, 8, P::Dacs256, 1, -1},
    /* 23 */ {true, 18, 16, P::Dacs256, 1, -1},
    /* 24 */ {false, 15, 14, P::Dacs256, 1, -1},
    /* 25 */ {false, 18, 16, P::Dacs256, 1, -1},
    /* 26 */ {false, 18, 16, P::Dacs256, 1, -1},
    /* 27 */ {false, 18, 16, P::Dacs256, 1, -1},
    /* 28 */ {false, 18, 16, P::Dacs16, 2, -1},
    /* 29 */ {false, 18, 16, P::Dacs16, 2, -1},
}};

}  // namespace

const ModeTraits& TraitsOf(int mode) {
    if (mode < 0 || mode >= static_cast<int>(kTraits.size())) return kDefault;
    return kTraits[static_cast<std::size_t>(mode)];
}
