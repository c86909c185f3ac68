/*
 * Checks how a printer's condition becomes the code 1, 2 or 3, first through the machine's printer
 * and then straight from a BIOS status byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/printer_state.h"
#include "services_fixture.h"

TEST_F(ServicesTest, PrinterStateForEachPortState) {
    SetPrinterStatus(PrinterStatus::Ready);
    EXPECT_EQ(PrinterState(), 1);
    SetPrinterStatus(PrinterStatus::OutOfPaper);
    EXPECT_EQ(PrinterState(), 2);
    SetPrinterStatus(PrinterStatus::NotReady);
    EXPECT_EQ(PrinterState(), 3);
}

TEST(PrinterStateFromBios, DecodesTheStatusBits) {
    struct Case {
        uint8_t status;
        uint8_t state;
        const char* what;
    };
    // Code 1 needs 0x80 and 0x10 set with 0x20 and 0x08 clear. 0xB0 is 0x90 plus 0x20 and gives 2;
    // 0x08 on top makes 0xB8 and gives 3.
    const Case cases[] = {
        {0x90, 1, "not busy, selected"},
        {0xD0, 1, "acknowledge bit does not matter"},
        {0x91, 1, "time-out bit does not matter"},
        {0xB0, 2, "ready but out of paper"},
        {0x98, 3, "I/O error"},
        {0xB8, 3, "out of paper with I/O error"},
        {0x10, 3, "busy"},
        {0x80, 3, "not selected"},
        {0x00, 3, "nothing set"},
        {0x30, 3, "out of paper while busy"},
        {0xFF, 3, "everything set"},
    };
    for (const Case& c : cases) EXPECT_EQ(PrinterStateFromBios(c.status), c.state) << c.what;
}
