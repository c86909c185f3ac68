// The emulated PC as one program-wide value, and the calls the layers above
// make on it: input polling, time, the speaker and the printer port.
//
// The graphics kit (gfx/) works on Pc().adapter directly; everything that
// needs the outside world goes through the Host attached here.
#pragma once

#include <cstdint>
#include <string>

#include "machine/adapter.h"
#include "machine/devices.h"
#include "machine/host.h"
#include "machine/keyboard.h"

struct MachineOptions {
    AdapterKind adapter = AdapterKind::Svga;
    bool mouse = true;
    std::string printer;   // printer destination: path, "|command", or "" for none
    bool systemPrinter = false;  // with no destination: the system's default queue
    std::string toneLog;   // file to log speaker tones to, or ""
    // False where screens run from arbitrary bytes (fuzzing): no program is
    // ever started, and every start fails as "file not found".
    bool startPrograms = true;
    // A headless run: the programs it starts are told so, and one that runs
    // longer than programTimeoutMs of real time (0: no limit) is ended.
    bool headless = false;
    uint32_t programTimeoutMs = 30000;
};

struct Machine {
    MachineOptions options;
    Adapter adapter;
    Keyboard keyboard;
    Mouse mouse;
    Speaker speaker;
    PrinterPort printer;
    Host* host = nullptr;
    FILE* toneLog = nullptr;
};

Machine& Pc();

// A fresh machine in text mode 3 (or 7 on Hercules) with `options`. Any
// host stays attached; open files of the old machine are closed.
void MachineReset(const MachineOptions& options);
// Every program attaches a host before its work starts (tests a test host);
// the calls below that reach the outside world go to it.
void MachineAttachHost(Host* host);

// --- Input -------------------------------------------------------------
// True when a keyboard byte is waiting. A check that finds nothing lets the
// host idle (present the screen, breathe).
bool KeyPressed();
// True when a keyboard byte is waiting, after taking in the input that has
// arrived; never idles. For discarding typed-ahead keys: a check that waited
// for new input would swallow the very key the viewer presses next.
bool KeyArrived();
// The next keyboard byte, waiting for one if need be (extended keys: 0 then
// the scan code).
uint8_t ReadKey();
// Current mouse state after taking in host input.
Mouse MousePoll();
// The program reads the mouse's movement rather than its place: it hides
// the pointer, puts it back at a known place after every look, and acts on
// how far it has moved since (Live Text scrolls by it), as programs did with
// a mouse driver that counted the mouse's own motion. While this is on, the
// host moves the mouse by as much as the viewer's pointer moves, from
// wherever the program last put it, instead of to where the pointer is, so
// the direction of a movement counts and not where on the screen it ends.
// Off again, the mouse goes back to the viewer's pointer.
void MouseReadsMotion(bool on);

// --- Time --------------------------------------------------------------
uint64_t ClockMs();
void ClockDelay(uint32_t ms);

// --- Speaker -----------------------------------------------------------
// Starts a tone of `hz` hertz, or silence for 0. Each tone that ends is
// written to the tone log as "<hz> <ms>".
void SpeakerTone(uint32_t hz);

// --- Printer port ------------------------------------------------------
PrinterStatus PrinterPortStatus();
// Sends bytes to the printer destination; false when there is none, the
// write failed, or the destination took nothing for several seconds (the
// host keeps breathing meanwhile).
bool PrinterWrite(const void* data, size_t size);
// A printout is complete: a print queue is handed the job now rather than
// when the program ends. Other destinations stay open.
void PrinterEndJob();
// Test and host hook: how the printer answers the status service.
void SetPrinterStatus(PrinterStatus status);

// --- Long work ---------------------------------------------------------
// Work that may run long without reading input (interpreting a huge file,
// a drawing of millions of pixels) calls MachineKeepAlive often. About every
// 20 ms of real time it lets the host breathe: present the screen, take in
// the close button and signals. Input is moved into the machine's queues in
// order, never consumed, so nothing a screen does can freeze the program.
// A breath may end the program (see ProgramEnd). Cheap enough for a pixel
// loop: a countdown, and the clock only every few thousand calls.
namespace detail {
inline uint32_t gKeepAliveCountdown = 1;
void KeepAliveCheck();
}  // namespace detail

inline void MachineKeepAlive() {
    if (--detail::gKeepAliveCountdown == 0) detail::KeepAliveCheck();
}
// The same for work in large steps (a block of a file, some 100 us): looks
// at the clock every call, where counting calls would let seconds pass.
inline void MachineKeepAliveNow() { detail::KeepAliveCheck(); }

// Breathes now (a wait for a slow device); may end the program.
void MachineBreathe();

// One look at the host while the program waits for a program it started
// (see Host::AwaitChild); may end the program.
void MachineAwaitChild();

// --- Ending ------------------------------------------------------------
// How a program ends before its work is done: the viewer closed the window,
// SIGTERM, SIGINT or SIGHUP asked it to, or a headless run gave up. The
// machine throws ProgramEnd from its input, time and long-work calls once an
// end has been requested; each program's main catches it, runs the program's
// own ending (the player writes its resume file and banner) and tears the
// host down. No other code catches it, so no loop of the layers above needs
// an exit of its own, and nothing calls exit() from deep inside a poll.
struct ProgramEnd {
    int status = 0;
    // True when the viewer (or a signal) closed the program: it ends as a
    // quit would. False when the run was abandoned: it ends at once.
    bool closed = true;
};

// Records a close of the window; the next machine call throws. Safe to call
// from a host at any point.
void MachineRequestClose();
// Records that the run is abandoned with `status` (headless: the script
// was used up and nothing happened).
void MachineAbandon(int status);
// Async-signal-safe: records the signal as a close.
void MachineNoteSignal(int signal);
// True when an end has been requested and not yet carried out: a host's
// long wait stops early.
bool MachineEndRequested();
// Throws ProgramEnd when an end is due; the machine's calls do this
// themselves.
void MachineCheckEnd();
// True once ProgramEnd has been thrown: the program is ending, and no
// further ProgramEnd is thrown while it does.
bool MachineEnding();
// The program has begun its own ending: a close from here on changes
// nothing.
void MachineStartEnding();

// Flushes and closes the tone log and the printer destination.
void MachineShutdown();

// --- Naming ------------------------------------------------------------
// The presentation being played, as the viewer named it ("DEMO.CFG", or the
// screen file shown alone): the window's title and screenshots carry it.
void MachineNamePresentation(const std::string& name);
