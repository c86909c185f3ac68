// A form the printer did not take is kept, whole, in a file beside the form
// file ("order1.prn", "order2.prn", ...: the first name not yet in use, so
// an earlier viewer's kept form is never replaced), written through a
// temporary file that is then renamed. The viewer can print it later.
#pragma once

#include <string>

#include "orderform/printout.h"

// Writes the whole printout (the form read again from its start) and
// returns the kept file's path; "" with `error` set when it could not be
// written.
std::string KeepForm(const std::string& formPath, int formFd, const Answers& answers, std::string& error);
