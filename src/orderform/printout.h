// What the order form prints: the form's first five lines, the "Send to:"
// block with the viewer's answers, then the rest of the form. Every line
// ends with CR LF; nothing else is added (no form feed).
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct Answers {
    std::string CustomerName;
    std::string AddressLine1, AddressLine2, AddressLine3, AddressLine4;
    std::string PhoneNumber;
};

// Reads the form from `formFd` (from where it stands) and hands each printed
// line, CR LF included, to `print`. Stops at the first line that `print`
// refuses; true when every line went.
bool SendPrintout(int formFd, const Answers& answers, const std::function<bool(std::string_view)>& print);
