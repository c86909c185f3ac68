// What the order form prints for a form file and the answers, and the kept
// copy of a form the printer did not take.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orderform/kept_form.h"
#include "orderform/printout.h"
#include "support/temp_dir.h"

namespace {

// Checks SendPrintout and KeepForm against real files in a temporary folder. A test writes a form,
// opens it and passes the descriptor with a set of answers; SendPrintout hands its lines one by
// one to a callback, which gathers them and says whether the printer took each. Print wraps that
// path with a callback that takes every line, and its result is also the measure for the copy that
// KeepForm writes.
Answers Everything() {
    Answers a;
    a.CustomerName = "Ada Byron";
    a.AddressLine1 = "12 Loom Street";
    a.AddressLine2 = "Marylebone";
    a.AddressLine3 = "London";
    a.AddressLine4 = "England";
    a.PhoneNumber = "020 555 0199";
    return a;
}

Answers OnlyRequired(const std::string& name, const std::string& address) {
    Answers a;
    a.CustomerName = name;
    a.AddressLine1 = address;
    return a;
}

// The printout of `form` as one string, and whether every line went.
std::string Print(const TempDir& dir, const std::string& form, const Answers& answers, bool* complete = nullptr) {
    dir.Write("order.frm", form);
    const int fd = open(dir.File("order.frm").c_str(), O_RDONLY | O_CLOEXEC);
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns a string.
    EXPECT_GE(fd, 0);
    std::string out;
    // The view is copied into `out` within the call, so nothing here relies on the line outliving
    // its callback.
    const bool all = SendPrintout(fd, answers, [&](std::string_view line) {
        out.append(line);
        return true;
    });
    close(fd);
    if (complete) *complete = all;
    return out;
}

// The leading empty line belongs to the block, so it comes on top of the empty lines that pad a
// short form.
const std::string kFullBlock =
    "\r\n"
    "          Send to:\r\n"
    "          Ada Byron\r\n"
    "          12 Loom Street\r\n"
    "          Marylebone\r\n"
    "          London\r\n"
    "          England\r\n"
    "          Phone: 020 555 0199\r\n";

TEST(Printout, FormsOfEveryShape) {
    struct Case {
        const char* what;
        std::string form;
        Answers answers;
        std::string printed;
    };
    // Two letters make the cut visible: a single b in the output means that the line was cut too
    // late or that its rest was carried over.
    const std::string hundred = std::string(80, 'a') + std::string(20, 'b');
    // The block follows the fifth line, and shorter forms are padded up to it. The form "F" gets
    // four empty lines plus the block's own, hence five bare line ends after F; the empty form
    // gets five plus one. CR LF counts as one line end. In "\x1Agone" the escape ends at g because
    // g is no hex digit; a word starting with a to f would be swallowed into it.
    const Case cases[] = {
        {"seven lines: five, the block, the other two",
         "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\n", Everything(),
         "L1\r\nL2\r\nL3\r\nL4\r\nL5\r\n" + kFullBlock + "L6\r\nL7\r\n"},
        {"three lines: two empty lines after them, nothing after the block",
         "one\r\ntwo\r\nthree\r\n", Everything(), "one\r\ntwo\r\nthree\r\n\r\n\r\n" + kFullBlock},
        {"a line of 100 characters prints as its first 80",
         hundred + "\r\nnext\r\n", Everything(),
         std::string(80, 'a') + "\r\nnext\r\n\r\n\r\n\r\n" + kFullBlock},
        {"all optional answers empty: heading, name and first address line",
         "F\r\n", OnlyRequired("Ada", "Loom St"),
         "F\r\n\r\n\r\n\r\n\r\n\r\n          Send to:\r\n          Ada\r\n          Loom St\r\n"},
        {"even when the name and the first address line are empty",
         "", OnlyRequired("", ""),
         "\r\n\r\n\r\n\r\n\r\n\r\n          Send to:\r\n          \r\n          \r\n"},
        {"an empty optional line between others is left out",
         "", [] { Answers a = Everything(); a.AddressLine3.clear(); a.PhoneNumber.clear(); return a; }(),
         "\r\n\r\n\r\n\r\n\r\n\r\n          Send to:\r\n          Ada Byron\r\n          12 Loom Street\r\n"
         "          Marylebone\r\n          England\r\n"},
        {"lines ended by LF alone, or by CR alone, are lines too",
         "a\nb\rc\r\nd\ne\nf\n", OnlyRequired("N", "A"),
         "a\r\nb\r\nc\r\nd\r\ne\r\n\r\n          Send to:\r\n          N\r\n          A\r\nf\r\n"},
        {"a last line without a line end is printed; Ctrl-Z ends the text",
         "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nlast\x1Agone\r\n", OnlyRequired("N", "A"),
         "1\r\n2\r\n3\r\n4\r\n5\r\n\r\n          Send to:\r\n          N\r\n          A\r\n6\r\nlast\r\n"},
        {"bytes beyond ASCII and tabs go out unchanged",
         "\x80\xC9\xCD\xBB\tx\r\n", OnlyRequired("N", "A"),
         "\x80\xC9\xCD\xBB\tx\r\n\r\n\r\n\r\n\r\n\r\n          Send to:\r\n          N\r\n          A\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Starts as false, so the check below passes just when Print has stored a true result.
        bool complete = false;
        EXPECT_EQ(Print(dir, c.form, c.answers, &complete), c.printed);
        EXPECT_TRUE(complete);
    }
}

TEST(Printout, StopsAtTheFirstLineThePrinterRefuses) {
    TempDir dir;
    dir.Write("order.frm", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
    const int fd = open(dir.File("order.frm").c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<std::string> offered;
    const bool all = SendPrintout(fd, Everything(), [&](std::string_view line) {
        offered.emplace_back(line);
        return offered.size() < 3;
    });
    close(fd);
    EXPECT_FALSE(all);
    EXPECT_EQ(offered, (std::vector<std::string>{"1\r\n", "2\r\n", "3\r\n"}));
}

TEST(KeptForm, TheWholePrintoutGoesToTheFirstFreeNameBesideTheForm) {
    TempDir dir;
    const std::string form = "Order form\r\nItem 1\r\n";
    dir.Write("order.frm", form);
    // Takes the first name, so the copy has to go to order2.prn; the last check shows that this
    // file was not overwritten.
    dir.Write("order1.prn", "an earlier viewer's form");
    const int fd = open(dir.File("order.frm").c_str(), O_RDONLY | O_CLOEXEC);
    // Read part of the way, as a printout that failed would have.
    char skip[5];
    // Moves the descriptor past "Order". A copy made from there would begin with " form", so the
    // comparison below fails unless KeepForm goes back to the start.
    ASSERT_EQ(read(fd, skip, sizeof skip), 5);
    std::string error;
    const std::string path = KeepForm(dir.File("order.frm"), fd, Everything(), error);
    close(fd);
    ASSERT_EQ(path, dir.File("order2.prn")) << error;
    // Print writes the same form again and reads it through a descriptor of its own, so the
    // expected text does not depend on where `fd` stood.
    EXPECT_EQ(dir.Read("order2.prn"), Print(dir, form, Everything()));
    EXPECT_EQ(dir.Read("order1.prn"), "an earlier viewer's form");
}

TEST(KeptForm, AFolderThatTakesNoFileIsReported) {
    TempDir dir;
    dir.Write("order.frm", "x\r\n");
    const int fd = open(dir.File("order.frm").c_str(), O_RDONLY | O_CLOEXEC);
    std::string error;
    // The descriptor is open on a readable form, and just the path leads into a folder that does
    // not exist. The failure is therefore about creating the copy, and shows as an empty path with
    // a message in `error`.
    const std::string path = KeepForm(dir.File("missing/order.frm"), fd, Everything(), error);
    close(fd);
    EXPECT_EQ(path, "");
    EXPECT_FALSE(error.empty());
}

}  // namespace
