#include "machine/machine.h"
#include "services/printer_state.h"

namespace {

constexpr uint8_t kNotBusy = 0x80;
constexpr uint8_t kOutOfPaper = 0x20;
constexpr uint8_t kSelected = 0x10;
constexpr uint8_t kIoError = 0x08;

// What the BIOS printer service of the first port answers for the emulated
// port's state. An off-line printer is busy and not selected.
uint8_t BiosPrinterStatus(PrinterStatus status) {
    switch (status) {
        case PrinterStatus::Ready: return kNotBusy | kSelected;
        case PrinterStatus::OutOfPaper: return kNotBusy | kSelected | kOutOfPaper;
        case PrinterStatus::NotReady: return kIoError;
    }
    return kIoError;
}

}  // namespace

uint8_t PrinterStateFromBios(uint8_t status) {
    bool ready = (status & kNotBusy) && (status & kSelected) && !(status & kIoError);
    if (!ready) return 3;
    return (status & kOutOfPaper) ? 2 : 1;
}

uint8_t PrinterState() { return PrinterStateFromBios(BiosPrinterStatus(PrinterPortStatus())); }
