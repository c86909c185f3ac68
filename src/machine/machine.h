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
    std::string toneLog;   // file to log speaker tones to, or ""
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
void MachineAttachHost(Host* host);

// --- Input -------------------------------------------------------------
// True when a keyboard byte is waiting. A check that finds nothing lets the
// host idle (present the screen, breathe).
bool KeyPressed();
// The next keyboard byte, waiting for one if need be (extended keys: 0 then
// the scan code).
uint8_t ReadKey();
// Current mouse state after taking in host input.
Mouse MousePoll();

// --- Time --------------------------------------------------------------
uint64_t ClockMs();
void ClockDelay(uint32_t ms);

// --- Speaker -----------------------------------------------------------
// Starts a tone of `hz` hertz, or silence for 0. Each tone that ends is
// written to the tone log as "<hz> <ms>".
void SpeakerTone(uint32_t hz);

// --- Printer port ------------------------------------------------------
PrinterStatus PrinterPortStatus();
// Sends bytes to the printer destination; false when there is none or the
// write failed.
bool PrinterWrite(const void* data, size_t size);
// Test and host hook: how the printer answers the status service.
void SetPrinterStatus(PrinterStatus status);

// --- Ending ------------------------------------------------------------
// The program's way to end when the user closes the window; it must not
// return. Without one, the program exits with status 0.
void MachineSetCloseHandler(void (*handler)());
[[noreturn]] void MachineRequestClose();

// Flushes and closes the tone log and the printer destination.
void MachineShutdown();

// --- Naming ------------------------------------------------------------
// The presentation being played, as the viewer named it ("DEMO.CFG", or the
// screen file shown alone): the window's title and screenshots carry it.
void MachineNamePresentation(const std::string& name);
