// The text dialog unit: boxes, lines, saved screens, the event reader and
// the dialogs, on the machine's text cells.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orderform/dialogs.h"
#include "viewer.h"

namespace {

constexpr uint8_t kLeft = 1, kRight = 2;

uint8_t Background(const TextCell& c) { return (c.attr >> 4) & 7; }
uint8_t Foreground(const TextCell& c) { return c.attr & 15; }

class DialogUnit : public ViewerTest {
protected:
    void SetUp() override {
        ViewerTest::SetUp();
        InitDialogs();
    }

    // Every cell of the screen: a box with its top-left corner at (x, y) for
    // w x h lines, framed in yellow double lines on green, its black shadow
    // one cell to the right and below, the blue screen around it. The cells
    // inside the frame are checked for their background only.
    static void ExpectBoxAlone(const TextCells& cells, int x, int y, int w, int h) {
        const int right = x + w + 3, bottom = y + h + 1;
        int wrong = 0;
        for (int row = 1; row <= kTextRows; ++row) {
            for (int column = 1; column <= kTextColumns; ++column) {
                const TextCell& c = Cell(cells, column, row);
                const bool inBox = column >= x && column <= right && row >= y && row <= bottom;
                const bool inShadow = column >= x + 1 && column <= right + 1 && row >= y + 1 && row <= bottom + 1;
                int expectCh = ' ', expectFg = -1, expectBg = 1;
                if (inBox) {
                    expectBg = 2;
                    const bool top = row == y, low = row == bottom, side = column == x || column == right;
                    if (top || low) {
                        expectCh = column == x ? (top ? 0xC9 : 0xC8) : column == right ? (top ? 0xBB : 0xBC) : 0xCD;
                        expectFg = 14;
                    } else if (side) {
                        expectCh = 0xBA;
                        expectFg = 14;
                    } else {
                        expectCh = -1;  // the lines
                    }
                } else if (inShadow) {
                    expectBg = 0;
                }
                const bool ok = (expectCh < 0 || c.ch == expectCh) && (expectFg < 0 || Foreground(c) == expectFg) &&
                                Background(c) == expectBg;
                if (!ok && ++wrong <= 5) {
                    ADD_FAILURE() << "cell (" << column << ", " << row << "): char " << int(c.ch) << " attr "
                                  << std::hex << int(c.attr) << std::dec << ", expected char " << expectCh
                                  << " fg " << expectFg << " bg " << expectBg;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};

// The boxes the order form shows, each one centred.
TEST_F(DialogUnit, CentredBoxesLandWhereTheyShould) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool input;
        int boxX, boxY, w, h;
        int inputRow;
    };
    const std::string phone1 = "Please type your area code and phone number:";
    const std::string phone2 = "   (Just press [Enter] if not available)    ";
    const std::string name = "           Please type your name:          ";
    const Case cases[] = {
        {"phone question", {phone1, phone2}, true, 16, 10, 44, 3, 13},
        {"name question", {name}, true, 17, 10, 43, 2, 12},
        {"Printing...", {"Printing..."}, false, 33, 11, 11, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (size_t n = 0; n < c.lines.size(); ++n) SetMessageLine(static_cast<int>(n + 1), c.lines[n]);
        TextCells shown{};
        if (c.input) {
            viewer_.Look(shown).Type("x").Enter();
            AskText(-1, -1);
            EXPECT_TRUE(viewer_.done());
        } else {
            ShowTextDialog(-1, -1);
            shown = Pc().adapter.text;
        }
        EXPECT_EQ(Dialogs().BoxX, c.boxX);
        EXPECT_EQ(Dialogs().BoxY, c.boxY);
        ExpectBoxAlone(shown, c.boxX, c.boxY, c.w, c.h);
        for (size_t n = 0; n < c.lines.size(); ++n) {
            const int row = c.boxY + 1 + static_cast<int>(n);
            EXPECT_EQ(Text(shown, c.boxX + 2, row, static_cast<int>(c.lines[n].size())), c.lines[n]);
            EXPECT_EQ(Foreground(Cell(shown, c.boxX + 2, row)), 15);
        }
        if (c.input) {
            // The input row is empty but for the cursor's place, under the
            // lines and inside the frame.
            EXPECT_EQ(c.inputRow, c.boxY + c.h);
            EXPECT_EQ(Text(shown, c.boxX + 1, c.inputRow, c.w + 2), std::string(static_cast<size_t>(c.w + 2), ' '));
            EXPECT_EQ(Dialogs().Answer, "x");
        }
    }
}

// The phone question's numbers, in the terms the viewer sees them: box from
// column 16 to 63 and row 10 to 14, shadow to column 64 and row 15.
TEST_F(DialogUnit, ThePhoneQuestionSpansColumns16To63AndRows10To14) {
    SetMessageLine(1, "Please type your area code and phone number:");
    SetMessageLine(2, "   (Just press [Enter] if not available)    ");
    TextCells shown{};
    viewer_.Look(shown).Enter();
    AskText(-1, -1);
    EXPECT_EQ(Cell(shown, 16, 10).ch, 0xC9);
    EXPECT_EQ(Cell(shown, 63, 10).ch, 0xBB);
    EXPECT_EQ(Cell(shown, 16, 14).ch, 0xC8);
    EXPECT_EQ(Cell(shown, 63, 14).ch, 0xBC);
    EXPECT_EQ(Background(Cell(shown, 64, 15)), 0);
    EXPECT_EQ(Background(Cell(shown, 65, 15)), 1);
    EXPECT_EQ(Background(Cell(shown, 64, 16)), 1);
    EXPECT_EQ(Background(Cell(shown, 16, 15)), 1) << "the shadow starts one column in";
    EXPECT_EQ(Background(Cell(shown, 17, 15)), 0);
    EXPECT_EQ(Background(Cell(shown, 64, 10)), 1) << "and one row down";
    EXPECT_EQ(Background(Cell(shown, 64, 11)), 0);
}

TEST_F(DialogUnit, CentredLinesPutTheOddBlankAtTheEnd) {
    Dialogs().CentreLinesFlag = 1;
    SetMessageLine(1, "Problem with printer");
    SetMessageLine(2, "Press any key..");
    ShowTextDialog(-1, -1);
    EXPECT_EQ(Dialogs().MessageLines[2], "  Press any key..   ");
    EXPECT_EQ(Dialogs().BoxX, 28);
    EXPECT_EQ(Dialogs().BoxY, 10);
    EXPECT_EQ(Text(Pc().adapter.text, 30, 12, 20), "  Press any key..   ");
    ExpectBoxAlone(Pc().adapter.text, 28, 10, 20, 2);
}

TEST_F(DialogUnit, LinesAreCountedToTheLastNonEmptyOne) {
    SetMessageLine(1, "a");
    SetMessageLine(3, "ccc");
    MeasureLines();
    EXPECT_EQ(Dialogs().LineCount, 3);
    EXPECT_EQ(Dialogs().LineWidth, 3);
    ClearLines();
    MeasureLines();
    EXPECT_EQ(Dialogs().LineCount, 1) << "an empty dialog has one line";
    EXPECT_EQ(Dialogs().LineWidth, 0);
    SetMessageLine(1, std::string(90, 'w'));
    EXPECT_EQ(Dialogs().MessageLines[1].size(), 76u);
}

TEST_F(DialogUnit, ABoxAtAGivenPlaceAndOneHangingOffTheScreen) {
    SetMessageLine(1, "here");
    ShowTextDialog(5, 3);
    ExpectBoxAlone(Pc().adapter.text, 5, 3, 4, 1);
    RestoreScreen();
    // 22 lines of 76 characters: the box reaches beyond every edge, and
    // only what is on the screen is drawn.
    for (int n = 1; n <= 22; ++n) SetMessageLine(n, std::string(76, 'a' + n % 26));
    ShowTextDialog(-1, -1);
    EXPECT_EQ(Dialogs().BoxX, 0);
    EXPECT_EQ(Dialogs().BoxY, 0);
    // The top row and the left column of the frame are off the screen.
    EXPECT_EQ(Cell(1, 1).ch, ' ');
    EXPECT_EQ(Background(Cell(1, 1)), 2);
    EXPECT_EQ(Text(Pc().adapter.text, 2, 1, 76), std::string(76, 'a' + 1));
    EXPECT_EQ(Text(Pc().adapter.text, 2, 22, 76), std::string(76, 'a' + 22 % 26));
    EXPECT_EQ(Cell(79, 1).ch, 0xBA);
    EXPECT_EQ(Cell(2, 23).ch, 0xCD);
    EXPECT_EQ(Cell(79, 23).ch, 0xBC);
    EXPECT_EQ(Background(Cell(80, 1)), 0);
    EXPECT_EQ(Background(Cell(1, 24)), 0);
    EXPECT_EQ(Background(Cell(80, 24)), 0);
    EXPECT_EQ(Background(Cell(1, 25)), 1);
}

TEST_F(DialogUnit, ElevenBoxesGiveBackTheScreensOfTheTenSaved) {
    std::vector<TextCells> before;
    for (int k = 0; k < 11; ++k) {
        before.push_back(Pc().adapter.text);
        SetMessageLine(1, "box " + std::to_string(k));
        ShowTextDialog(3 + 2 * k, 2 + k);
    }
    EXPECT_EQ(Dialogs().SavedCount, 10);
    // Closing the eleventh gives back the screen under the tenth; the
    // eleventh box's own background was never saved.
    RestoreScreen();
    EXPECT_EQ(Pc().adapter.text, before[9]);
    for (int k = 8; k >= 0; --k) {
        RestoreScreen();
        EXPECT_EQ(Pc().adapter.text, before[static_cast<size_t>(k)]) << k;
    }
    EXPECT_EQ(Dialogs().SavedCount, 0);
    RestoreScreen();
    EXPECT_EQ(Pc().adapter.text, before[0]) << "nothing more to restore";
}

TEST_F(DialogUnit, RestoringPutsTheCursorBackAndEmptiesTheLines) {
    GotoXY(7, 9);
    SetMessageLine(1, "moved");
    ShowTextDialog(-1, -1);
    EXPECT_NE(WhereX(), 7);
    RestoreScreen();
    EXPECT_EQ(WhereX(), 7);
    EXPECT_EQ(WhereY(), 9);
    EXPECT_EQ(Dialogs().MessageLines[1], "");
    EXPECT_EQ(Dialogs().LineCount, 0);
}

TEST_F(DialogUnit, TheCursorHidesInBoxesAndShowsInTheInputLine) {
    SetMessageLine(1, "Your name?");
    uint8_t start = 0, end = 0;
    int column = 0, row = 0;
    viewer_.Type("ab").Do([&](Machine& m) {
        start = m.adapter.cursorStart;
        end = m.adapter.cursorEnd;
        column = m.adapter.cursorColumn + 1;
        row = m.adapter.cursorRow + 1;
    });
    viewer_.Enter();
    AskText(-1, -1);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 6);
    // After the two characters typed, in the input row.
    EXPECT_EQ(column, Dialogs().BoxX + 2 + 2);
    EXPECT_EQ(row, Dialogs().BoxY + 2);
    EXPECT_EQ(Pc().adapter.cursorStart, 0x26) << "hidden again";
    EXPECT_EQ(Pc().adapter.cursorEnd, 7);
}

// The input line, one case per thing typed: what becomes the answer.
TEST_F(DialogUnit, TheInputLineTakesCharactersAndBackspaceOnly) {
    struct Case {
        const char* what;
        std::function<void(Viewer&)> typing;
        std::string answer;
    };
    const Case cases[] = {
        {"plain text and Enter", [](Viewer& v) { v.Type("Ada Byron").Enter(); }, "Ada Byron"},
        {"Esc keeps what was typed", [](Viewer& v) { v.Type("Ada").Key(27, 1); }, "Ada"},
        {"Backspace on nothing does nothing",
         [](Viewer& v) { v.Key(8, 14).Key(8, 14).Type("ok").Enter(); }, "ok"},
        {"Backspace takes the last character", [](Viewer& v) { v.Type("abc").Key(8, 14).Type("d").Enter(); }, "abd"},
        {"the 45th character is ignored",
         [](Viewer& v) { v.Type(std::string(44, 'n')).Type("XY").Enter(); }, std::string(44, 'n')},
        {"a tilde cannot be typed", [](Viewer& v) { v.Type("a~b").Enter(); }, "ab"},
        {"an extended key types nothing (Left is scan code 75, the letter K)",
         [](Viewer& v) { v.Type("a").Extended(75).Extended(59).Type("b").Enter(); }, "ab"},
        {"code 128 is the last one typed", [](Viewer& v) { v.Key(128).Key(129).Key(31).Enter(); }, "\x80"},
        {"the left button is Enter", [](Viewer& v) { v.Type("left").Buttons(kLeft); }, "left"},
        {"the right button is Esc", [](Viewer& v) { v.Type("right").Buttons(kRight); }, "right"},
        {"keys that come together all count, an extended key among them typing nothing",
         [](Viewer& v) {
             v.Do([](Machine& m) {
                 for (KeyStroke k : {KeyStroke{'A', 30}, KeyStroke{0, 75}, KeyStroke{'d', 32}, KeyStroke{8, 14},
                                     KeyStroke{'d', 32}, KeyStroke{'a', 30}, KeyStroke{13, 28}})
                     KeyboardPush(m.keyboard, k);
             });
         },
         "Ada"},
        {"mouse movement types nothing",
         [](Viewer& v) { v.Type("m").MouseAt(70, 12).MouseAt(40, 1).Type("n").Enter(); }, "mn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SetMessageLine(1, "Please type your area code and phone number:");
        SetMessageLine(2, "   (Just press [Enter] if not available)    ");
        c.typing(viewer_);
        AskText(-1, -1);
        EXPECT_TRUE(viewer_.done());
        EXPECT_EQ(Dialogs().Answer, c.answer);
    }
}

TEST_F(DialogUnit, BackspaceBlanksTheFieldAndRewritesTheText) {
    SetMessageLine(1, std::string(10, '-'));
    TextCells afterBackspace{};
    viewer_.Type("abc").Key(8, 14).Look(afterBackspace).Enter();
    AskText(-1, -1);
    const int x = Dialogs().BoxX + 2, row = Dialogs().BoxY + 2;
    EXPECT_EQ(Text(afterBackspace, x, row, 10), "ab        ");
    EXPECT_EQ(Foreground(Cell(afterBackspace, x, row)), 15);
    EXPECT_EQ(Background(Cell(afterBackspace, x + 5, row)), 2);
}

TEST_F(DialogUnit, YesOrNoTakesOnlyYNAndTheButtons) {
    struct Case {
        const char* what;
        std::function<void(Viewer&)> answering;
        std::string answer;
    };
    const Case cases[] = {
        {"y", [](Viewer& v) { v.Type("y"); }, "Y"},
        {"N", [](Viewer& v) { v.Type("N"); }, "N"},
        {"Enter, Esc, other keys and movement are ignored",
         [](Viewer& v) { v.Key(13, 28).Key(27, 1).Type("x1 ").MouseAt(75, 2).Extended(72).Type("n"); }, "N"},
        {"the left button is yes", [](Viewer& v) { v.Buttons(kLeft); }, "Y"},
        {"the right button is no", [](Viewer& v) { v.Buttons(kRight); }, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const TextCells before = Pc().adapter.text;
        SetMessageLine(1, "Is printer ready and on line?");
        c.answering(viewer_);
        AskYesNoBox(-1, -1);
        EXPECT_TRUE(viewer_.done());
        EXPECT_EQ(Dialogs().Answer, c.answer);
        EXPECT_EQ(Dialogs().EventKey, static_cast<uint8_t>(c.answer[0]));
        EXPECT_EQ(Pc().adapter.text, before) << "the box is gone";
    }
}

// The mouse is a joystick: each wait starts with it in the middle, and
// only a move of more than one cell from there is an event.
TEST_F(DialogUnit, AMouseMoveOfTwoCellsEndsAMessageWaitAndOneCellDoesNot) {
    struct Case {
        int column, row;
        uint8_t event;
    };
    const Case cases[] = {
        {42, 12, kMouseRightEvent}, {38, 12, kMouseLeftEvent}, {40, 14, kMouseDownEvent},
        {40, 11, kMouseUpEvent},    {60, 2, kMouseUpEvent},     {0, 24, kMouseDownEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + ", " + std::to_string(c.row));
        SetUp();
        SetMessageLine(1, "Press any key..");
        viewer_.MouseAt(c.column, c.row);
        ShowMessageAndWait(-1, -1);
        EXPECT_TRUE(viewer_.done());
        EXPECT_EQ(Dialogs().EventKey, c.event);
        EXPECT_EQ(Dialogs().LineCount, 0) << "closed";
    }
    // The hosts are told to move the mouse by the viewer's movement, as a
    // driver counts it, not to put it where the pointer is.
    EXPECT_TRUE(Pc().mouse.readsMotion);
    // Within a cell of the middle (driver units 312 to 328 across, 92 to 108
    // down) the wait goes on until a key.
    SetUp();
    SetMessageLine(1, "Press any key..");
    viewer_.MouseAt(41, 12).MouseAt(39, 13).MouseAt(40, 12).Type("k");
    ShowMessageAndWait(-1, -1);
    EXPECT_TRUE(viewer_.done());
    EXPECT_EQ(Dialogs().EventKey, 'k');
}

TEST_F(DialogUnit, KeysTypedBeforeAQuestionOpensDoNotAnswerIt) {
    KeyboardPush(Pc().keyboard, KeyStroke{'y', 21});
    SetMessageLine(1, "Is printer ready and on line?");
    viewer_.Type("n");
    AskYesNoBox(-1, -1);
    EXPECT_EQ(Dialogs().Answer, "N");
    KeyboardPush(Pc().keyboard, KeyStroke{'y', 21});
    SetMessageLine(1, "Press any key..");
    viewer_.Type("k");
    ShowMessageAndWait(-1, -1);
    EXPECT_EQ(Dialogs().EventKey, 'k');
}

TEST_F(DialogUnit, WithoutAMouseDriverTheMouseIsNeverRead) {
    MachineOptions options;
    options.mouse = false;
    Start(options);
    InitDialogs();
    EXPECT_FALSE(Pc().mouse.present);
    SetMessageLine(1, "Is printer ready and on line?");
    viewer_.Buttons(kLeft).MouseAt(70, 20).Type("y");
    AskYesNoBox(-1, -1);
    EXPECT_EQ(Dialogs().Answer, "Y");
    EXPECT_EQ(Dialogs().MouseX, 320) << "the joystick's centre, never read back";
    EXPECT_FALSE(Pc().mouse.readsMotion);
}

TEST_F(DialogUnit, AClickThatEndedOneDialogDoesNotAnswerTheNext) {
    SetMessageLine(1, "Is printer ready and on line?");
    // Pressed for the first question and held while the second opens.
    viewer_.Buttons(kLeft);
    AskYesNoBox(-1, -1);
    EXPECT_EQ(Dialogs().Answer, "Y");
    SetMessageLine(1, "Again?");
    // Still held at the next wait: the new question waits for the release
    // before it reads anything.
    viewer_.Do([](Machine&) {}).Buttons(0).Type("n");
    AskYesNoBox(-1, -1);
    EXPECT_TRUE(viewer_.done());
    EXPECT_EQ(Dialogs().Answer, "N");
}

// The button that answered the question is still held when the input line
// opens; an arrow key pressed meanwhile must not type its scan code.
TEST_F(DialogUnit, AnExtendedKeyWhileAButtonIsHeldTypesNothing) {
    SetMessageLine(1, "Is printer ready and on line?");
    viewer_.Buttons(kLeft);
    AskYesNoBox(-1, -1);
    SetMessageLine(1, "Your name?");
    viewer_.Extended(75).Buttons(0).Type("b").Enter();
    AskText(-1, -1);
    EXPECT_TRUE(viewer_.done());
    EXPECT_EQ(Dialogs().Answer, "b");
}

TEST_F(DialogUnit, InitDialogsClearsToWhiteOnBlueAndHidesThePointer) {
    Pc().mouse.cursorVisible = true;
    InitDialogs();
    EXPECT_FALSE(Pc().mouse.cursorVisible);
    for (const TextCell& c : Pc().adapter.text) {
        ASSERT_EQ(c.ch, ' ');
        ASSERT_EQ(c.attr, 0x1F);
    }
}

}  // namespace
