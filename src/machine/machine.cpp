#include "machine/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cassert>
#include <csignal>
#include <ctime>

#include "machine/printer_sink.h"

namespace {

Machine gMachine;

// Calls of MachineKeepAlive between two looks at the clock, and the real
// time between two breaths.
constexpr uint32_t kKeepAliveStride = 2048;
constexpr uint64_t kBreathIntervalUs = 20000;
uint64_t gLastBreathUs = 0;

// A printer that takes nothing for this long has a problem of its own; the
// write fails rather than holding the program.
constexpr unsigned kPrinterStallMs = 5000;

// A requested end: set by hosts and signal handlers, turned into a
// ProgramEnd by the next machine call.
volatile std::sig_atomic_t gSignalled = 0;
bool gCloseRequested = false;
bool gAbandoned = false;
int gAbandonStatus = 0;
bool gEnding = false;

uint64_t RealMicroseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
}

// Any call into the host is a breath: the backstop counts from there.
void Breathed() { gLastBreathUs = RealMicroseconds(); }

// Every call that needs the outside world goes to the attached host; a
// program attaches one before its work starts, and tests attach a test host.
Host& TheHost() {
    assert(gMachine.host && "no host attached");
    return *gMachine.host;
}

void LogToneEnd(Machine& m, uint64_t now) {
    if (!m.toneLog || m.speaker.hz == 0) return;
    std::fprintf(m.toneLog, "%u %llu\n", m.speaker.hz,
                 static_cast<unsigned long long>(now - m.speaker.startedMs));
    std::fflush(m.toneLog);
}

// The tone log is streamed while the program runs, so it is written in
// place rather than by rename: after a crash it shows how far the run got.
// Like every descriptor of the program, it is not handed to children.
FILE* OpenToneLog(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "w");
    if (!f) close(fd);
    return f;
}

}  // namespace

Machine& Pc() { return gMachine; }

void MachineReset(const MachineOptions& options) {
    Host* host = gMachine.host;
    MachineShutdown();
    // Page memory outlives the reset (cleared before any use), so that
    // tests and fuzzing, which reset for every case, do not allocate anew.
    std::vector<std::vector<uint8_t>> spare = std::move(gMachine.adapter.sparePages);
    for (std::vector<uint8_t>& page : gMachine.adapter.pages) spare.push_back(std::move(page));
    gMachine = Machine{};
    gMachine.adapter.sparePages = std::move(spare);
    gMachine.host = host;
    gMachine.options = options;
    gSignalled = 0;
    gCloseRequested = gAbandoned = gEnding = false;
    gAbandonStatus = 0;
    Breathed();
    gMachine.adapter.kind = options.adapter;
    if (!AdapterSetMode(gMachine.adapter, 3)) AdapterSetMode(gMachine.adapter, 7);
    gMachine.mouse.present = options.mouse;
    gMachine.printer.destination = options.printer;
    gMachine.printer.systemQueue = options.systemPrinter;
    const bool anyPrinter = !options.printer.empty() || options.systemPrinter;
    gMachine.printer.status = anyPrinter ? PrinterStatus::Ready : PrinterStatus::NotReady;
    if (!options.toneLog.empty()) gMachine.toneLog = OpenToneLog(options.toneLog);
}

void MachineAttachHost(Host* host) { gMachine.host = host; }

// Input that arrives while the host idles counts for this look, not the
// next: a loop that checks for a key and then discards older input would
// otherwise throw away every key that came during the wait, where the real
// machine, between its check and its discard, has no time for one to come.
bool KeyPressed() {
    if (KeyArrived()) return true;
    Machine& m = gMachine;
    TheHost().Idle(m);
    Breathed();
    MachineCheckEnd();
    return KeyboardHasByte(m.keyboard);
}

bool KeyArrived() {
    Machine& m = gMachine;
    TheHost().Poll(m);
    Breathed();
    MachineCheckEnd();
    return KeyboardHasByte(m.keyboard);
}

uint8_t ReadKey() {
    while (!KeyPressed()) {
    }
    return KeyboardReadByte(gMachine.keyboard);
}

Mouse MousePoll() {
    Machine& m = gMachine;
    TheHost().Poll(m);
    Breathed();
    MachineCheckEnd();
    return m.mouse;
}

void MouseReadsMotion(bool on) { gMachine.mouse.readsMotion = on; }

uint64_t ClockMs() { return TheHost().NowMs(); }

void ClockDelay(uint32_t ms) {
    TheHost().Delay(gMachine, ms);
    Breathed();
    MachineCheckEnd();
}

void SpeakerTone(uint32_t hz) {
    Machine& m = gMachine;
    if (hz == m.speaker.hz) return;
    uint64_t now = ClockMs();
    LogToneEnd(m, now);
    m.speaker.hz = hz;
    m.speaker.startedMs = now;
    TheHost().Tone(hz);
}

// A destination that cannot take output now (a FIFO that nobody reads, a
// folder, a paused print queue) answers as a printer that is not ready,
// before anything is sent.
PrinterStatus PrinterPortStatus() {
    PrinterPort& p = gMachine.printer;
    const bool anySink = !p.destination.empty() || p.systemQueue;
    if (p.status == PrinterStatus::Ready && anySink && !PrinterSinkReady(p, MachineBreathe)) {
        return PrinterStatus::NotReady;
    }
    return p.status;
}

void SetPrinterStatus(PrinterStatus status) { gMachine.printer.status = status; }

bool PrinterWrite(const void* data, size_t size) {
    PrinterPort& p = gMachine.printer;
    if (!PrinterSinkOpen(p, MachineBreathe)) return false;
    return PrinterSinkWrite(p, data, size, kPrinterStallMs, MachineBreathe);
}

void PrinterEndJob() { PrinterSinkEndJob(gMachine.printer); }

void detail::KeepAliveCheck() {
    detail::gKeepAliveCountdown = kKeepAliveStride;
    if (RealMicroseconds() - gLastBreathUs >= kBreathIntervalUs) MachineBreathe();
}

void MachineBreathe() {
    Machine& m = gMachine;
    TheHost().Breathe(m);
    Breathed();
    MachineCheckEnd();
}

void MachineAwaitChild() {
    Machine& m = gMachine;
    TheHost().AwaitChild(m);
    Breathed();
    MachineCheckEnd();
}

void MachineRequestClose() { gCloseRequested = true; }

void MachineAbandon(int status) {
    gAbandoned = true;
    gAbandonStatus = status;
}

void MachineNoteSignal(int signal) { gSignalled = signal; }

void MachineCheckEnd() {
    if (gEnding) return;
    if (gAbandoned) {
        gEnding = true;
        throw ProgramEnd{gAbandonStatus, false};
    }
    if (gCloseRequested || gSignalled) {
        gEnding = true;
        throw ProgramEnd{0, true};
    }
}

bool MachineEnding() { return gEnding; }

void MachineStartEnding() { gEnding = true; }

bool MachineEndRequested() { return !gEnding && (gAbandoned || gCloseRequested || gSignalled); }

void MachineShutdown() {
    Machine& m = gMachine;
    if (m.toneLog) {
        LogToneEnd(m, ClockMs());
        m.speaker.hz = 0;
        std::fclose(m.toneLog);
        m.toneLog = nullptr;
    }
    PrinterSinkClose(m.printer);
}

void MachineNamePresentation(const std::string& name) {
    if (gMachine.host) gMachine.host->NamePresentation(name);
}
