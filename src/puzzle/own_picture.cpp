/*
 * Shows a PCX or GIF file as the puzzle's picture. The file is read into memory, its header yields
 * kind, size and colour count, these select a video mode, and the decoder draws from the same
 * bytes. Only the header is looked at before the mode is set, so a failure in decoding is reported
 * with the screen already switched.
 */
#include "puzzle/own_picture.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/picture.h"
#include "gfx/picture_frame.h"
#include "machine/machine.h"
#include "puzzle/puzzle.h"

namespace {

enum class PictureKind { None, Pcx, Gif };

struct PictureSize {
    PictureKind kind = PictureKind::None;
    int width = 0, height = 0, colors = 0;
};

// Low byte first: 0x40, 0x01 gives 320. The caller must have checked that at + 1 lies inside the
// file.
int Word(std::span<const uint8_t> f, size_t at) { return f[at] | f[at + 1] << 8; }

// What the file's header says; the decoder checks the rest when it draws.
PictureSize ReadPictureSize(std::span<const uint8_t> f) {
    PictureSize size;
    if (f.size() >= 13 && std::memcmp(f.data(), "GIF8", 4) == 0) {
        size.kind = PictureKind::Gif;
        size.width = Word(f, 6);
        size.height = Word(f, 8);
        // Without a colour table of its own the picture could use any.
        size.colors = (f[10] & 0x80) ? 2 << (f[10] & 7) : 256;
    } else if (f.size() >= 128 && f[0] == 0x0A) {
        size.kind = PictureKind::Pcx;
        // PCX stores the first and last column, both inclusive, so 0 to 319 is 320 wide.
        size.width = Word(f, 8) - Word(f, 4) + 1;
        size.height = Word(f, 10) - Word(f, 6) + 1;
        // Bits per pixel times planes: 1 * 4 gives 16 colours, while 8 * 3 is capped at 8 bits,
        // giving 256.
        size.colors = 1 << std::min(8, f[3] * f[65]);
    }
    return size;
}

// The modes a picture may be played in, the better choices for its colours
// first; among those that hold it the first wins.
constexpr int kSixteenColorModes[] = {13, 14, 16, 18, 28, 29};
constexpr int kManyColorModes[] = {19, 24, 25, 26, 27};
constexpr int kFewColorModes[] = {4, 6, 11, 12};

}  // namespace

int ModeForPicture(int width, int height, int colors) {
    std::vector<int> modes;
    auto add = [&](std::span<const int> list) { modes.insert(modes.end(), list.begin(), list.end()); };
    if (colors > 16) {
        add(kManyColorModes);
        add(kSixteenColorModes);
    } else {
        add(kSixteenColorModes);
        add(kManyColorModes);
    }
    add(kFewColorModes);
    // Stays -1 when the adapter accepts none of the modes, which the caller treats as failure.
    int largest = -1;
    int64_t largestArea = -1;
    for (int mode : modes) {
        if (!GfxTestMode(mode, 0)) continue;
        const ModeInfo& info = ModeFacts(mode);
        // Sixteen colours are enough for any picture here, so a 256-colour one too big for the
        // many-colour modes can still get a sixteen-colour mode that holds it.
        if (info.width >= width && info.height >= height && (info.colors >= colors || info.colors >= 16)) {
            return mode;
        }
        const int64_t area = int64_t{info.width} * info.height;
        // On equal areas the earlier mode stays, keeping the preference order.
        if (area > largestArea) {
            largest = mode;
            largestArea = area;
        }
    }
    return largest;
}

bool ShowOwnPicture(const std::string& name, std::string& error) {
    std::vector<uint8_t> bytes;
    const int read = gfx::ReadPictureFile(name, bytes);
    if (read == kPictureCannotOpen) {
        error = "cannot open the picture " + name;
        return false;
    }
    if (read != kPictureShown) {
        error = name + " is no PCX or GIF picture";
        return false;
    }
    const PictureSize size = ReadPictureSize(bytes);
    const int mode = size.kind == PictureKind::None ? -1 : ModeForPicture(size.width, size.height, size.colors);
    if (mode < 0) {
        error = name + " is no PCX or GIF picture";
        return false;
    }
    GfxSetMode(mode);
    GfxMove(0, 0);
    const int flags = kPictureAtCursor;
    const int shown = size.kind == PictureKind::Gif ? gfx::ShowGifBytes(bytes, flags) : gfx::ShowPcxBytes(bytes, flags);
    if (shown != kPictureShown) {
        error = name + " is no PCX or GIF picture that can be shown";
        return false;
    }
    // "pics/cat.gif" is presented as "cat.gif"; a name without a slash is used whole.
    const size_t slash = name.find_last_of('/');
    MachineNamePresentation(slash == std::string::npos ? name : name.substr(slash + 1));
    return true;
}
