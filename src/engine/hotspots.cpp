// Hotspots: pointer rectangles ("j") and keys ("y") that lead to other
// screens, and the wait for the viewer's choice among them.
#include "engine/hotspots.h"

#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "gfx/mode.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/upper_case.h"

namespace {

// The next free entry, or nullptr when the table is full: the surplus lines
// of a screen are ignored.
Hotspot* AddHotspot() {
    EngineState& e = Engine();
    if (e.HotspotCount >= kHotspotLimit) return nullptr;
    Hotspot& h = e.HotspotTable[e.HotspotCount++];
    h = Hotspot{};
    return &h;
}

bool Matches(const Hotspot& h) {
    const EventState& ev = Events();
    if (UpperCaseCode(ev.KeyCode) == h.Key) return true;
    if (h.Key != 0) return false;
    const DisplayState& d = Display();
    return d.PointerX >= h.X1 && d.PointerX <= h.X2 && d.PointerY >= h.Y1 &&
           d.PointerY <= h.Y2 && (ev.AcceptFlag || ev.CancelFlag);
}

}  // namespace

// "j" x1 y1 x2 y2 target: a pointer rectangle.
void CommandPointerHotspot(const std::string&) {
    EngineState& e = Engine();
    Hotspot* h = AddHotspot();
    if (h == nullptr) return;
    ReadArgs(4);
    h->X1 = Arg(1);
    h->Y1 = Arg(2);
    h->X2 = Arg(3);
    h->Y2 = Arg(4);
    e.PointerHidden = false;
    SetText(h->Target, TextFrom(e.LinePos), kHotspotTargetLimit);
}

// "y" k target: a key. The codes 30 and 31 stand for Enter and Esc, which a
// screen file cannot hold as characters.
void CommandKeyHotspot(const std::string&) {
    Hotspot* h = AddHotspot();
    if (h == nullptr) return;
    auto key = static_cast<uint8_t>(SubLetter());
    if (key == 30) key = kEnterKey;
    if (key == 31) key = kEscKey;
    h->Key = key;
    SetText(h->Target, TextFrom(3), kHotspotTargetLimit);
}

void WaitForHotspot() {
    EngineState& e = Engine();
    Display().PointerX = static_cast<int16_t>(GfxGetMaxX() / 2);
    Display().PointerY = static_cast<int16_t>(GfxGetMaxY() / 2);
    MovePointer();
    if (e.PointerHidden) {
        HidePointer();
    } else {
        ShowPointer();
    }
    for (;;) {
        FlushInput();
        do {
            ReadEvent();
        } while (Events().KeyCode == kNoKey);
        // An arrow key's scan code may equal a hotspot's key; only real
        // characters and buttons choose.
        if (Events().EventKind == kExtendedKey) continue;
        const Hotspot* chosen = nullptr;
        for (size_t i = 0; i < e.HotspotCount; ++i) {
            if (Matches(e.HotspotTable[i])) chosen = &e.HotspotTable[i];
        }
        if (chosen != nullptr) {
            e.ScreenFileName = chosen->Target;
            e.JumpRequested = true;
            return;
        }
    }
}
