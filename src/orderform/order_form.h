// The order form program: asks whether the printer is ready, asks for the
// viewer's name, up to four address lines and a telephone number, and
// prints the form file "order.frm" with a "Send to:" block holding the
// answers after its fifth line. Every question is a dialog box centred on
// a coloured text screen; up to five colour names on the command line
// choose the colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "orderform/printout.h"

// How far the printout got; a form that was not printed whole is kept.
enum class PrintProgress { NotStarted, Printing, Printed, Kept };

struct OrderFormState {
    std::string formPath;   // "order.frm" as found in the current folder
    int OrderForm = -1;     // the form file, open while the program runs
    Answers answers;        // CustomerName .. PhoneNumber, 50 characters each
    PrintProgress progress = PrintProgress::NotStarted;
    // Said on standard error once the program has given the screen back
    // (the window closed, the terminal restored).
    std::string closingNote;
};

OrderFormState& Order();

// Sets the colour that argument n (1..5) stands for from a colour name (any
// case). An empty argument, or one that names no colour, changes nothing.
void ReadColourArgument(int n, std::string_view argument);

// The whole program, with the colour names from the command line; the exit
// status: 0, or 255 after Ctrl-Break and 203 when a saved screen's memory
// cannot be had.
int RunOrderForm(const std::vector<std::string>& args);

// The screen cleared to light grey on black and the cursor shown again.
void EndProgram();

// The program is closed (window, signal) before its end: a printout that
// was under way is kept, and the screen is left as at every end.
void EndOrderFormOnClose();
