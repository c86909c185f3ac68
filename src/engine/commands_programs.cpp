// Programs and sounds: "h", "s", "z" start a program (or show a picture),
// "v" plays a sound file and "i" speaks a text through outside programs,
// "f" hands the whole line to the font program.
#include "engine/commands.h"
#include "engine/engine_state.h"
#include "engine/reader.h"
#include "engine/run_or_show.h"
#include "gfx/mouse.h"
#include "machine/program_start.h"
#include "services/events.h"
#include "services/state.h"

namespace {

constexpr size_t kMaxCommandText = 80;
// The byte that stands for a blank in the line handed to the font program,
// so that the line reaches it as one word.
constexpr char kBlankStandIn = static_cast<char>(225);

// The read buffer is given back while the program runs (during a loop
// replay the reader keeps it, as it holds the text being replayed).
void RunCommandText(std::string text, bool restoreVideo) {
    ReleaseReadBuffer();
    if (text.size() > kMaxCommandText) text.resize(kMaxCommandText);
    RunOrShow(text, restoreVideo);
    FlushInput();
    RestoreReadBuffer();
}

}  // namespace

// "h" text: the program runs with the display in text mode.
void CommandRunInTextMode(const std::string&) { RunCommandText(TextFrom(3), true); }

// "s" text and "z" text: the program runs in the current video mode.
void CommandRunInMode(const std::string&) { RunCommandText(TextFrom(3), false); }

// "v" text: the sound file player, quietly, with the text as its arguments.
void CommandPlaySound(const std::string&) { RunCommandText("VPLAY.EXE /q " + TextFrom(3), false); }

// "i" text: the speech program speaks the text.
void CommandSpeak(const std::string&) { RunCommandText("VOCALIZ.EXE " + TextFrom(3), false); }

// "f": the font program, from the current folder only, receives the whole
// line, the letter "f" included, as one word. The read buffer stays held,
// the mode stays, and a failure to start is not reported.
void CommandFontProgram(const std::string&) {
    EngineState& e = Engine();
    for (char& c : e.ScreenLine) {
        if (c == ' ') c = kBlankStandIn;
    }
    StartProgramAndWait(FindProgram("lettrex.exe", {{".", StandIns::Any}}), {e.ScreenLine});
    Display().MouseButtons = static_cast<int16_t>(GfxMouseInit());
}
