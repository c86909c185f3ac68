// orderform: asks for the viewer's name, address and telephone number and
// prints the order form "order.frm" with them.
#include <cstdio>

#include "hosts/host_setup.h"
#include "machine/machine.h"
#include "orderform/order_form.h"

namespace {

const ProgramInfo kOrderFormInfo = {
    "orderform",
    "[SCREEN [BOX [TEXT [SHADOW [FRAME]]]]]",
    "Asks whether the printer is ready, then for a name, up to four address\n"
    "lines and a telephone number, and prints the order form \"order.frm\" of\n"
    "the current folder with a \"Send to:\" block of the answers after its fifth\n"
    "line. The arguments are colour names (black, blue, green, cyan, red,\n"
    "magenta, brown, lightgray, darkgray, lightblue, lightgreen, lightcyan,\n"
    "lightred, lightmagenta, yellow, white; any case) for the screen's\n"
    "background, the inside of the boxes, their text, their shadow and their\n"
    "frame; a name that is no colour keeps the default.",
    "  Y, N, left/right click  answer the printer question\n"
    "  Enter, Esc              end an answer (both keep what was typed)\n"
    "  Backspace               delete the last character typed\n"
    "  Ctrl+Break (Ctrl+Pause) end at once, with status 255\n",
    nullptr,
    {},
    true,
};

}  // namespace

int main(int argc, char** argv) {
    ProgramSetup setup = SetUpProgram(argc, argv, kOrderFormInfo);
    if (setup.endStatus) return *setup.endStatus;
    const int status = RunProgram([&] { return RunOrderForm(setup.args); }, EndOrderFormOnClose);
    // The screen is given back first: in a terminal the note would
    // otherwise be drawn over.
    MachineAttachHost(nullptr);
    setup.host.reset();
    if (!Order().closingNote.empty()) std::fprintf(stderr, "orderform: %s\n", Order().closingNote.c_str());
    return status;
}
