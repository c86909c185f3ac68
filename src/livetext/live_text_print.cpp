// A paper copy of the whole text on the printer of the first parallel port.
//
// The file is opened a second time and read as DOS text, independently of
// the window's buffer, whose view stays as it was: a line ends at a CR (a
// LF right after it belongs to that line end), and a Ctrl-Z or the end of
// the file ends the text. A LF without a CR before it is an ordinary
// character of the line. Each line goes to the printer behind a left margin
// of 8 spaces, cut to 120 characters, with CR LF after it; there are no
// page breaks.
#include <unistd.h>

#include <cstdint>
#include <string>

#include "livetext/live_text_view.h"
#include "machine/dos_files.h"
#include "machine/dos_text_reader.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/scramble.h"
#include "services/dialogs.h"
#include "services/draw_state.h"
#include "services/events.h"
#include "services/printer_state.h"
#include "services/state.h"
#include "services/status_bar.h"

namespace {

constexpr uint8_t kLineFeed = 10;
constexpr size_t kPrintLineLimit = 120;
const std::string kMargin(8, ' ');
constexpr uint8_t kPrinterOutOfPaper = 2;
constexpr uint8_t kPrinterNotReady = 3;

// Closes the file however printing is left, also when the program ends
// inside it.
struct FdCloser {
    int fd;
    ~FdCloser() { close(fd); }
};

// The printer answered the question "ready?" with a problem: the message
// and a wait for any key or click.
void ShowPrinterProblem(const std::string& problem) {
    ClearDialog();
    AddDialogLine(problem);
    AddDialogLine("Press any key..");
    MessageBox(-1, -1, true);
}

// Sends the text to the printer; false when the printer stopped taking it.
bool SendText(const LiveTextView& v, int fd) {
    DosTextReader reader(fd, LineEnds::kCarriageReturn);
    if (v.Scrambled) {
        // The two marker bytes.
        for (int k = 0; k < 2 && !reader.AtEnd(); ++k) reader.Skip();
    }
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine(kPrintLineLimit);
        if (v.Scrambled) {
            // Line feeds are never scrambled: one in a scrambled file is a
            // plain line feed.
            for (char& c : line) {
                const auto stored = static_cast<uint8_t>(c);
                if (stored != kLineFeed) c = static_cast<char>(UnscrambleByte(stored));
            }
        }
        std::string printed = (kMargin + line).substr(0, kPrintLineLimit);
        printed += "\r\n";
        // A printer that gives up on one line would make every later line
        // wait as long again: the rest of the text is dropped at once.
        if (!PrinterWrite(printed.data(), printed.size())) return false;
        MachineKeepAlive();
    }
    return true;
}

}  // namespace

void PrintText(LiveTextView& v) {
    if (!v.Screen.printable) return;
    ClearDialog();
    AddDialogLine("Is printer ready & on-line? (y/n)");
    YesNoBox(-1, -1, true);
    if (Events().KeyCode == 'Y') {
        const uint8_t state = PrinterState();
        if (state == kPrinterOutOfPaper) {
            ShowPrinterProblem("Printer out of paper");
        } else if (state == kPrinterNotReady) {
            ShowPrinterProblem("Problem with printer");
        } else {
            int64_t size = 0;
            const int fd = OpenRegularFile(FindDosFile(v.FileName), size);
            if (fd >= 0) {
                if (v.StatusLines) StatusMessage("Printing, please wait...");
                bool sent = false;
                {
                    const FdCloser closer{fd};
                    sent = SendText(v, fd);
                }
                PrinterEndJob();
                // Stopping silently would look like a finished printout.
                if (!sent) {
                    ClearStatus();
                    ShowPrinterProblem("Problem with printer");
                }
            }
        }
    }
    ClearStatus();
    FlushInput();
    ShowHelpLine(v);
    SetJustify(-1, 1);
}
