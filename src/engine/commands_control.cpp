// Waits, switches, includes, jumps, pages and the status line.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "gfx/mode.h"
#include "machine/machine.h"
#include "services/events.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "services/video_mode.h"

// The number is a 16-bit count of milliseconds: "D40000" waits 40 seconds.
void CommandWait(const std::string&) {
    ReadArgs(1);
    ClockDelay(static_cast<uint16_t>(Arg(1)));
}

// The automatic demonstration never waits for the viewer.
void CommandWaitForEvent(const std::string&) {
    if (!Shared().AutoMode) WaitForEvent();
}

void CommandSkipFinalWait(const std::string&) { Engine().SkipFinalWait = true; }

void CommandQuietExit(const std::string&) { Engine().QuietExit = true; }

void CommandBarColors(const std::string&) {
    ReadArgs(2);
    Display().BarColor = static_cast<uint8_t>(Arg(1));
    Display().BarTextColor = static_cast<uint8_t>(Arg(2));
}

void CommandSkipTwoLines(const std::string&) {
    SkipLines(2);
    Engine().ScreenLine = kEmptyLine;
}

void CommandResync(const std::string&) { ResyncReader(); }

// The current file ends at once; RunScreen runs the named file and then
// comes back to the line after this one. Return points stack up to
// kIncludeDepth deep; an include beyond that is left out, which also ends a
// file that includes itself.
void CommandInclude(const std::string&) {
    EngineState& e = Engine();
    if (e.returnDepth >= kIncludeDepth) return;
    e.returnPoints[static_cast<size_t>(e.returnDepth++)] = {e.ScreenFileName, Reader().BytesLeft};
    e.includePending = true;
    Reader().BytesLeft = 0;
    SetText(e.ScreenFileName, TextFrom(3), kFileNameLimit);
}

// The rest of the file still runs; ShowScreen then shows the named screen.
void CommandJump(const std::string&) {
    EngineState& e = Engine();
    SetText(e.ScreenFileName, TextFrom(3), kFileNameLimit);
    e.JumpRequested = true;
}

void CommandThickness(const std::string&) {
    ReadArgs(1);
    Engine().LineThickness = static_cast<uint8_t>(Arg(1));
}

// A screen's own status message shows even where status lines are off.
void CommandStatus(const std::string&) {
    bool allowed = Shared().StatusAllowed;
    Shared().StatusAllowed = true;
    StatusMessage(TextFrom(3));
    Shared().StatusAllowed = allowed;
}

void CommandRestorePalette(const std::string&) { RestorePalette(); }

// "x" alone switches drawing between the visible page and a cleared hidden
// page 1; "x" with anything after it saves the visible page to page 1.
void CommandPages(const std::string&) {
    if (Engine().ScreenLine.size() == 1) {
        if (GfxGetPage() == 0) {
            GfxSetPage(1);
            GfxErase();
        } else {
            GfxSetPage(0);
        }
    } else {
        GfxCopyPage(0, 1);
    }
}
