#include "engine/screen.h"

#include "engine/engine_state.h"
#include "engine/hotspots.h"
#include "engine/interpreter.h"
#include "engine/reader.h"
#include "engine/run_or_show.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "services/video_mode.h"

namespace {

void InterpretToEnd(const std::string& searchPhrase) {
    while (Reader().BytesLeft > 0) InterpretNextCommand(searchPhrase);
}

// Back to the file below the one that just ended, after its "I" line. A file
// that has gone meanwhile reads as empty.
void ReturnFromInclude() {
    EngineState& e = Engine();
    ReturnPoint back = e.returnPoints[static_cast<size_t>(--e.returnDepth)];
    e.ScreenFileName = back.ReturnFileName;
    OpenScreenFile();
    if (Reader().file < 0) return;
    Reader().BytesLeft = back.SavedBytesLeft;
    ResyncReader();
}

}  // namespace

void ResetScreenState() {
    EngineState& e = Engine();
    e.returnDepth = 0;
    e.includePending = false;
    e.PointerHidden = true;
    e.SkipFinalWait = false;
    if (!e.KeepScreen) RestorePalette();
    HidePointer();
    e.JumpRequested = false;
    Shared().StopSearch = false;
    e.HotspotCount = 0;
    e.KeepScreen = false;
    e.LineThickness = 1;
    GfxSetBoxDepth(1, 1);
    e.FontName = "DEFAULT";
    Display().CurrentColor = 15;
    GfxSetColor(15);
    Reader().Replay = false;
}

void RunScreen(const std::string& searchPhrase) {
    EngineState& e = Engine();
    e.LiveTextPrintable = true;
    ResetScreenState();
    if (RunOrShow(e.ScreenFileName, true)) return;

    OpenScreenFile();
    for (;;) {
        InterpretToEnd(searchPhrase);
        CloseScreenFile();
        if (e.JumpRequested) break;
        if (e.includePending) {
            e.includePending = false;
            OpenScreenFile();
        } else if (e.returnDepth > 0) {
            ReturnFromInclude();
        } else {
            break;
        }
    }
    e.returnDepth = 0;
    e.includePending = false;
}

void ShowScreen(const std::string& searchPhrase) {
    EngineState& e = Engine();
    for (;;) {
        FlushInput();
        HidePointer();
        // A status band held from the screen before belongs to that screen:
        // put back later, it would paste a piece of it over this one.
        ForgetStatus();
        if (!e.KeepScreen) GfxErase();
        if (e.ScreenFileName == "STOP") return;
        RunScreen(searchPhrase);
        if (Shared().AutoMode) return;
        if (e.HotspotCount > 0) WaitForHotspot();
        // A hotspot, a "J" line or a typed answer names the next screen.
        if (!e.JumpRequested) break;
    }
    FlushInput();
}
