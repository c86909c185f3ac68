/*
 * Writes the adapter's palette registers and DAC table, choosing by the colour model of the
 * current mode. In 16-colour modes a colour passes through a palette register to a DAC entry; in
 * 256-colour modes it names the entry directly. Components are cut to six bits on the way in, and
 * changes are reported through AdapterTouched.
 */
#include "gfx/palette.h"

#include "machine/machine.h"

namespace {

Adapter& Screen() { return Pc().adapter; }

// Wraps rather than clamps: 64 becomes 0 and -1 becomes 63.
uint8_t Six(int v) { return static_cast<uint8_t>(v & 63); }

}  // namespace

void GfxPalette(int reg, int value) {
    Adapter& a = Screen();
    switch (a.info->model) {
        case ColorModel::Cga4:
            if (reg == 0) a.cgaPalette = value & 1;
            break;
        case ColorModel::Ega16:
        case ColorModel::Vga16:
            if (reg < 0 || reg > 15) return;
            a.paletteRegs[static_cast<size_t>(reg)] = Six(value);
            break;
        default:
            return;
    }
    AdapterTouched(a);
}

void GfxSetPalettes(const int16_t values[16]) {
    for (int i = 0; i < 16; ++i) GfxPalette(i, values[i]);
}

void GfxGetDacs(int first, int count, uint8_t* rgb) {
    const Adapter& a = Screen();
    for (int i = 0; i < count; ++i) {
        int entry = first + i;
        // A skipped entry still uses up its triple, so the buffer stays aligned with the entry
        // numbers. With first = -1, the triple at rgb[0] is left alone and DAC 0 lands at rgb[3].
        if (entry < 0 || entry > 255) continue;
        const Rgb666& c = a.dacs[static_cast<size_t>(entry)];
        rgb[3 * i] = c.r;
        rgb[3 * i + 1] = c.g;
        rgb[3 * i + 2] = c.b;
    }
}

void GfxSetDacs(int first, int count, const uint8_t* rgb) {
    Adapter& a = Screen();
    for (int i = 0; i < count; ++i) {
        int entry = first + i;
        if (entry < 0 || entry > 255) continue;
        a.dacs[static_cast<size_t>(entry)] = {Six(rgb[3 * i]), Six(rgb[3 * i + 1]), Six(rgb[3 * i + 2])};
    }
    AdapterTouched(a);
}

void GfxSetRgb(int color, int red, int green, int blue) {
    Adapter& a = Screen();
    int entry = -1;
    switch (a.info->model) {
        case ColorModel::Ega16:
        case ColorModel::Vga16:
            // Colours whose registers hold the same value share one DAC entry, so redefining one
            // changes them all.
            if (color >= 0 && color < 16) entry = a.paletteRegs[static_cast<size_t>(color)];
            break;
        case ColorModel::Vga256:
            if (color >= 0 && color < 256) entry = color;
            break;
        default:
            break;
    }
    if (entry < 0) return;
    a.dacs[static_cast<size_t>(entry)] = {Six(red), Six(green), Six(blue)};
    AdapterTouched(a);
}
