#include "engine/screen.h"

#include "engine/engine_state.h"
#include "engine/interpreter.h"
#include "engine/reader.h"
#include "engine/run_or_show.h"
#include "gfx/draw.h"
#include "gfx/mode.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

void InterpretToEnd(const std::string& searchPhrase) {
    while (Reader().BytesLeft > 0) InterpretNextCommand(searchPhrase);
}

// Back to the file below the one that just ended, after its "I" line. A file
// that has gone meanwhile reads as empty.
void ReturnFromInclude() {
    EngineState& e = Engine();
    ReturnPoint back = e.ReturnPoints[static_cast<size_t>(--e.ReturnDepth)];
    e.ScreenFileName = back.ReturnFileName;
    OpenScreenFile();
    if (Reader().file < 0) return;
    Reader().BytesLeft = back.SavedBytesLeft;
    ResyncReader();
}

}  // namespace

void ResetScreenState() {
    EngineState& e = Engine();
    e.ReturnDepth = 0;
    e.IncludePending = false;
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
        if (e.IncludePending) {
            e.IncludePending = false;
            OpenScreenFile();
        } else if (e.ReturnDepth > 0) {
            ReturnFromInclude();
        } else {
            break;
        }
    }
    e.ReturnDepth = 0;
    e.IncludePending = false;
}

void ShowScreen(const std::string& searchPhrase) {
    EngineState& e = Engine();
    for (;;) {
        FlushInput();
        HidePointer();
        if (!e.KeepScreen) GfxErase();
        if (e.ScreenFileName == "STOP") return;
        RunScreen(searchPhrase);
        if (Shared().AutoMode) return;
        // Hotspots and the wait for the viewer's choice come with their own
        // module; no command defines one yet, so HotspotCount is 0 here.
        if (!e.JumpRequested) break;
    }
    FlushInput();
}
