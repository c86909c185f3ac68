/*
 * Draws a bar of eight equal columns and runs the loop in which the viewer picks one. MenuBar
 * places the pointer in the chosen column, then TakeMenuEvent turns one event at a time into a new
 * choice until EndsWait sees a reason to redraw or stop. The choice lives in Shell().MenuChoice
 * and the accept and cancel flags in Events(), so callers read the outcome there. Mouse and
 * keyboard share one path, because the column under the pointer is the choice unless a key
 * overrides it.
 */
#include "shell/menu_bar.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "gfx/draw.h"
#include "gfx/mode.h"
#include "gfx/text.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/upper_case.h"
#include "shell/shell_state.h"

namespace {

constexpr int kItemCount = 8;
constexpr uint8_t kLeftArrow = 75;
constexpr uint8_t kRightArrow = 77;
constexpr uint8_t kF1Key = 59;

// Items count from 1, so the blank first entry lets an item number serve as the index.
constexpr std::array<std::string_view, kItemCount + 1> kLabels = {
    "", "Help", "Back", "Next", "Resume", "Auto", "Goto", "Find", "Quit",
};

// Letters that end the wait; M, K and P (the scan codes of Right, Left and
// Down read as letters) and ";" end it without choosing anything.
constexpr std::string_view kWaitEnders = "HBNRAGFQS;MKP";

struct CommandLetter {
    char letter;
    int16_t item;
};
constexpr CommandLetter kCommandLetters[] = {
    {'H', kMenuHelp},   {'B', kMenuBack}, {'N', kMenuNext}, {'R', kMenuResume}, {'A', kMenuAuto},
    {'G', kMenuGoto},   {'F', kMenuFind}, {'S', kMenuFind}, {'Q', kMenuQuit},
};

std::string_view Label(int item) {
    if (item == kMenuResume && Display().NarrowScreen) return "Res";
    return kLabels[static_cast<size_t>(item)];
}

void DrawMenuItem(const MenuBarLayout& g, int item, bool highlighted) {
    const DisplayState& d = Display();
    // Leaves one pixel free beside the dividing lines. With columns 80 wide on a 640 pixel screen,
    // item 1 fills 2 to 78 before the line at 80; item 8 stops at 637, one pixel earlier, because
    // the frame's edge is at 639 and not 640.
    int right = item * g.itemWidth - (item == kItemCount ? 3 : 2);
    GfxSetColor(highlighted ? d.BarColor : d.BarTextColor);
    GfxFillRect((item - 1) * g.itemWidth + 2, right, g.barTop + 2, GfxGetMaxY() - 2);
    GfxSetColor(highlighted ? d.BarTextColor : d.BarColor);
    GfxMove((item - 1) * g.itemWidth + g.halfItem, g.textY);
    GfxPrint(Label(item));
}

void DrawBar(const MenuBarLayout& g) {
    const DisplayState& d = Display();
    HidePointer();
    GfxSetColor(d.BarTextColor);
    GfxFillRect(1, GfxGetMaxX(), g.barTop, GfxGetMaxY());
    GfxSetBoxDepth(1, 1);
    GfxSetColor(d.BarColor);
    GfxBox(0, GfxGetMaxX(), g.barTop, GfxGetMaxY());
    for (int i = 1; i < kItemCount; ++i) {
        GfxMove(i * g.itemWidth, g.barTop);
        GfxDrawTo(i * g.itemWidth, GfxGetMaxY());
    }
    // The kit's alignment only: the labels' centre is their anchor.
    GfxJustify(0, 0);
    for (int i = 1; i <= kItemCount; ++i) DrawMenuItem(g, i, false);
}

// One event: arrows step, F1 chooses Help, anything else puts the choice
// under the pointer's column.
void TakeMenuEvent(const MenuBarLayout& g, int16_t& choice) {
    EventState& e = Events();
    ReadEvent();
    e.KeyCode = UpperCaseCode(e.KeyCode);
    if (e.EventKind == kExtendedKey) {
        if (e.KeyCode == kLeftArrow) --choice;
        if (e.KeyCode == kRightArrow) ++choice;
        if (e.KeyCode == kF1Key) {
            choice = kMenuHelp;
            e.AcceptFlag = true;
        }
        // Up is scan code 72, the letter H: extended keys never count as letters.
        e.KeyCode = kNoKey;
    } else {
        // With columns 80 wide, a pointer at 200 gives 200 / 80 + 1 = 3. Ordinary keys come
        // through here too and leave the choice alone while the pointer rests in its column.
        choice = static_cast<int16_t>(Display().PointerX / g.itemWidth + 1);
    }
}

// A changed choice ends the wait as well, so that the highlight can be moved.
bool EndsWait(int16_t choice, int16_t last) {
    const EventState& e = Events();
    if (e.AcceptFlag || e.CancelFlag || choice != last) return true;
    return e.KeyCode != kNoKey && kWaitEnders.find(static_cast<char>(e.KeyCode)) != std::string_view::npos;
}

}  // namespace

MenuBarLayout MenuBarGeometry() {
    MenuBarLayout g;
    const int lineHeight = Display().RomLineHeight;
    g.itemWidth = (GfxGetMaxX() + 1) / kItemCount;
    g.halfItem = g.itemWidth / 2;
    g.barTop = GfxGetMaxY() - lineHeight;
    g.textY = GfxGetMaxY() - lineHeight / 2;
    if (lineHeight == 10) {
        g.barTop -= 2;
        g.textY -= 1;
    }
    return g;
}

// MenuChoice must be 1 to 8 on entry, since it picks the label drawn before the clamp below is
// reached.
void MenuBar() {
    const MenuBarLayout g = MenuBarGeometry();
    DisplayState& d = Display();
    EventState& e = Events();
    int16_t& choice = Shell().MenuChoice;
    DrawBar(g);
    for (;;) {
        // The middle of the column, which TakeMenuEvent maps back to the same item: item 2 at
        // width 80 gives 120, and 120 / 80 + 1 = 2.
        d.PointerX = static_cast<int16_t>(choice * g.itemWidth - g.halfItem);
        MovePointer();
        DrawMenuItem(g, choice, true);
        const int16_t last = choice;
        do {
            TakeMenuEvent(g, choice);
        } while (!EndsWait(choice, last));
        // Left on Help gives 0 and Right on Quit gives 9; both are brought back, so the highlight
        // stops at the ends instead of wrapping.
        choice = std::clamp<int16_t>(choice, kMenuHelp, kMenuQuit);
        // Runs after the clamp, so a command letter wins over the pointer's column.
        for (const CommandLetter& c : kCommandLetters) {
            if (e.EventKind == kOrdinaryKey && e.KeyCode == static_cast<uint8_t>(c.letter)) {
                choice = c.item;
                e.AcceptFlag = true;
            }
        }
        if (choice != last) DrawMenuItem(g, last, false);
        if (e.AcceptFlag || e.CancelFlag) break;
    }
    // The loop is left before its top can highlight a choice just made by letter or click.
    DrawMenuItem(g, choice, true);
}
