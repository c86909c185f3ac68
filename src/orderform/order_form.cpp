#include "orderform/order_form.h"

#include <unistd.h>

#include <cstdint>

#include "machine/dos_files.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "orderform/dialogs.h"
#include "orderform/kept_form.h"
#include "services/printer_state.h"

namespace {

OrderFormState gOrder;

constexpr const char* kFormFile = "order.frm";
constexpr int kColourArguments = 5;
constexpr size_t kAnswerLength = 50;
constexpr int kCentred = -1;
constexpr uint8_t kPrinterReady = 1;
constexpr uint8_t kPrinterOutOfPaper = 2;

// The six questions; the prompts carry their own blanks so that they look
// centred, and the input field is as wide as the longest prompt line.
struct Question {
    std::string Answers::*answer;
    const char* first;
    const char* second;
};

const Question kQuestions[] = {
    {&Answers::CustomerName, "           Please type your name:          ", nullptr},
    {&Answers::AddressLine1, "  What is the first line of your address?  ", nullptr},
    {&Answers::AddressLine2, "  What is the second line of your address? ", nullptr},
    {&Answers::AddressLine3, "     Do you have a third address line?     ", "        (Just press [Enter] if no)         "},
    {&Answers::AddressLine4, "     Do you have a fourth address line?    ", "        (Just press [Enter] if no)         "},
    {&Answers::PhoneNumber, "Please type your area code and phone number:", "   (Just press [Enter] if not available)    "},
};

bool OpenFormFile() {
    gOrder.formPath = FindDosFile(kFormFile);
    int64_t size = 0;
    gOrder.OrderForm = OpenRegularFile(gOrder.formPath, size);
    return gOrder.OrderForm >= 0;
}

void CloseFormFile() {
    if (gOrder.OrderForm >= 0) close(gOrder.OrderForm);
    gOrder.OrderForm = -1;
}

// A message with centred lines, then any key.
void ShowCentredMessage(const std::string& first, const std::string& second, const std::string& third = {}) {
    Dialogs().CentreLinesFlag = 1;
    SetMessageLine(1, first);
    SetMessageLine(2, second);
    SetMessageLine(3, third);
    ShowMessageAndWait(kCentred, kCentred);
}

bool PrinterConfirmed() {
    SetMessageLine(1, "Is printer ready and on line?");
    SetMessageLine(2, "Press [Y] if Yes, or [N] if No.");
    AskYesNoBox(kCentred, kCentred);
    return Dialogs().Answer == "Y";
}

// The printer's own answer; false, after saying why, when it is not ready.
bool PrinterStateReady() {
    const uint8_t state = PrinterState();
    if (state <= kPrinterReady) return true;
    ShowCentredMessage(state == kPrinterOutOfPaper ? "Printer out of paper" : "Problem with printer",
                       "Press any key..");
    return false;
}

void AskQuestions() {
    Dialogs().CentreLinesFlag = 0;
    for (const Question& q : kQuestions) {
        SetMessageLine(1, q.first);
        if (q.second) SetMessageLine(2, q.second);
        AskText(kCentred, kCentred);
        gOrder.answers.*q.answer = Dialogs().Answer.substr(0, kAnswerLength);
    }
}

// Keeps the whole printout beside the form file; the path, or "" when that
// failed too (said in the closing note).
std::string KeepUnprintedForm() {
    std::string error;
    std::string path = KeepForm(gOrder.formPath, gOrder.OrderForm, gOrder.answers, error);
    if (path.empty()) {
        gOrder.closingNote = "the printer did not take the order form, and it could not be kept: " + error;
        return {};
    }
    gOrder.progress = PrintProgress::Kept;
    gOrder.closingNote = "the printer did not take the order form; it is kept in " + path;
    return path;
}

// The printer stopped taking the form: the viewer's answers must not be
// lost with it, so the form is kept in a file and the message says where.
void ReportPrinterFailure() {
    const std::string path = KeepUnprintedForm();
    const std::string where = path.empty() ? "The form could not be kept either." : "The form is kept in " + path;
    ShowCentredMessage("Problem with printer", where, "Press any key..");
}

void PrintForm() {
    ClearScreen();
    SetMessageLine(1, "Printing...");
    ShowTextDialog(kCentred, kCentred);
    gOrder.progress = PrintProgress::Printing;
    const bool printed = SendPrintout(gOrder.OrderForm, gOrder.answers,
                                      [](std::string_view line) { return PrinterWrite(line.data(), line.size()); });
    // A print queue takes the form as one job, now that it is whole.
    PrinterEndJob();
    if (printed) {
        gOrder.progress = PrintProgress::Printed;
    } else {
        ReportPrinterFailure();
    }
}

}  // namespace

OrderFormState& Order() { return gOrder; }

int RunOrderForm(const std::vector<std::string>& args) {
    gOrder = OrderFormState{};
    StartTextScreen();
    InitDialogs();
    for (int n = 1; n <= kColourArguments; ++n) {
        if (static_cast<size_t>(n) <= args.size()) ReadColourArgument(n, args[static_cast<size_t>(n - 1)]);
    }
    try {
        if (OpenFormFile()) {
            ClearScreen();
            if (PrinterConfirmed() && PrinterStateReady()) {
                AskQuestions();
                PrintForm();
            }
        }
    } catch (const ConsoleHalt& halt) {
        // Ctrl-Break or no memory: the program stops where it is, and the
        // screen stays as it was left.
        CloseFormFile();
        return halt.status;
    }
    EndProgram();
    return 0;
}

void EndProgram() {
    CloseFormFile();
    TextBackground(0);
    TextColor(7);
    ClearRect(1, 1, kTextColumns, kTextRows);
    ShowCursor();
}

void EndOrderFormOnClose() {
    if (gOrder.progress == PrintProgress::Printing && gOrder.OrderForm >= 0) KeepUnprintedForm();
    EndProgram();
}
