#include "machine/machine.h"

#include <cstdlib>

#include "machine/printer_sink.h"

namespace {

Machine gMachine;
void (*gCloseHandler)() = nullptr;

// Time without a host (unit tests): a virtual clock that only delays move.
uint64_t gLonelyClockMs = 0;

void LogToneEnd(Machine& m, uint64_t now) {
    if (!m.toneLog || m.speaker.hz == 0) return;
    std::fprintf(m.toneLog, "%u %llu\n", m.speaker.hz,
                 static_cast<unsigned long long>(now - m.speaker.startedMs));
    std::fflush(m.toneLog);
}

}  // namespace

Machine& Pc() { return gMachine; }

void MachineReset(const MachineOptions& options) {
    Host* host = gMachine.host;
    MachineShutdown();
    gMachine = Machine{};
    gMachine.host = host;
    gMachine.options = options;
    gMachine.adapter.kind = options.adapter;
    if (!AdapterSetMode(gMachine.adapter, 3)) AdapterSetMode(gMachine.adapter, 7);
    gMachine.mouse.present = options.mouse;
    gMachine.printer.destination = options.printer;
    gMachine.printer.status = options.printer.empty() ? PrinterStatus::NotReady : PrinterStatus::Ready;
    if (!options.toneLog.empty()) gMachine.toneLog = std::fopen(options.toneLog.c_str(), "w");
}

void MachineAttachHost(Host* host) { gMachine.host = host; }

bool KeyPressed() {
    Machine& m = gMachine;
    if (m.host) m.host->Poll(m);
    if (KeyboardHasByte(m.keyboard)) return true;
    if (m.host) m.host->Idle(m);
    return false;
}

uint8_t ReadKey() {
    while (!KeyPressed()) {
        if (!gMachine.host) return 0;  // nothing could ever arrive
    }
    return KeyboardReadByte(gMachine.keyboard);
}

Mouse MousePoll() {
    Machine& m = gMachine;
    if (m.host) m.host->Poll(m);
    return m.mouse;
}

uint64_t ClockMs() { return gMachine.host ? gMachine.host->NowMs() : gLonelyClockMs; }

void ClockDelay(uint32_t ms) {
    if (gMachine.host) {
        gMachine.host->Delay(gMachine, ms);
    } else {
        gLonelyClockMs += ms;
    }
}

void SpeakerTone(uint32_t hz) {
    Machine& m = gMachine;
    if (hz == m.speaker.hz) return;
    uint64_t now = ClockMs();
    LogToneEnd(m, now);
    m.speaker.hz = hz;
    m.speaker.startedMs = now;
    if (m.host) m.host->Tone(hz);
}

PrinterStatus PrinterPortStatus() { return gMachine.printer.status; }

void SetPrinterStatus(PrinterStatus status) { gMachine.printer.status = status; }

bool PrinterWrite(const void* data, size_t size) {
    PrinterPort& p = gMachine.printer;
    if (!p.sink && !PrinterSinkOpen(p)) return false;
    bool ok = std::fwrite(data, 1, size, p.sink) == size;
    return std::fflush(p.sink) == 0 && ok;
}

void MachineSetCloseHandler(void (*handler)()) { gCloseHandler = handler; }

void MachineRequestClose() {
    if (gCloseHandler) gCloseHandler();
    MachineShutdown();
    std::exit(0);
}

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
