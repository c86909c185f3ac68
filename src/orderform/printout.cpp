#include "orderform/printout.h"

#include "machine/dos_text_reader.h"
#include "machine/machine.h"

namespace {

constexpr int kLinesBeforeAddress = 5;
const std::string kIndent(10, ' ');
// A form line longer than this is cut; the rest of it is skipped.
constexpr size_t kFormLineLength = 80;

}  // namespace

// At the end of the form an empty line is read, so five lines always come
// before the address, and a short form gets empty lines instead.
bool SendPrintout(int formFd, const Answers& answers, const std::function<bool(std::string_view)>& print) {
    DosTextReader form(formFd, LineEnds::kCarriageReturnOrLineFeed);
    auto line = [&](const std::string& text) { return print(text + "\r\n"); };
    for (int n = 0; n < kLinesBeforeAddress; ++n) {
        const std::string FormLine = form.ReadLine(kFormLineLength);
        if (!line(FormLine)) return false;
    }
    if (!line("") || !line(kIndent + "Send to:")) return false;
    if (!line(kIndent + answers.CustomerName) || !line(kIndent + answers.AddressLine1)) return false;
    for (const std::string* optional : {&answers.AddressLine2, &answers.AddressLine3, &answers.AddressLine4}) {
        if (!optional->empty() && !line(kIndent + *optional)) return false;
    }
    if (!answers.PhoneNumber.empty() && !line(kIndent + "Phone: " + answers.PhoneNumber)) return false;
    while (!form.AtEnd()) {
        const std::string FormLine = form.ReadLine(kFormLineLength);
        if (!line(FormLine)) return false;
        MachineKeepAlive();
    }
    return true;
}
