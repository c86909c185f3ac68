/*
 * Draws modal boxes from one shared DialogBox. Callers fill its lines, then OpenDialog saves the
 * drawing state, measures the text, saves the pixels and paints; CloseDialog undoes this and
 * empties the lines for the next box. MessageBox, YesNoBox and InputBox wrap that pair around a
 * wait for input and leave the answer in the shared event state, with typed text in
 * Shared().InputText.
 */
#include "services/dialogs.h"

#include <algorithm>

#include "gfx/draw.h"
#include "gfx/text.h"
#include "machine/modes.h"
#include "services/events.h"
#include "services/pointer.h"
#include "services/state.h"
#include "services/upper_case.h"

namespace {

DialogBox gDialog;

constexpr uint8_t kBackspaceKey = 8;
constexpr size_t kInputTextLimit = 80;
constexpr int kShadowOffset = 8;
constexpr int kFaceMargin = 8;  // from the face's edge to the text

// The index of the last line that is not empty; blank lines before it count.
uint8_t LastFilledLine() {
    for (int i = kDialogLineLimit; i >= 1; --i) {
        if (!gDialog.DialogLines[static_cast<size_t>(i)].empty()) return static_cast<uint8_t>(i);
    }
    return 0;
}

// Recounts from the line contents rather than the running count, so lines written straight into
// the array, as InputBox does, are included. Twelve characters at a pitch of 8 give a width of 96.
void Measure() {
    DialogBox& d = gDialog;
    d.DialogLineCount = LastFilledLine();
    size_t longest = 0;
    for (int i = 1; i <= d.DialogLineCount; ++i) longest = std::max(longest, d.DialogLines[static_cast<size_t>(i)].size());
    d.DialogTextWidth = static_cast<int16_t>(longest * static_cast<size_t>(CharWidth()));
}

void DrawBox() {
    DialogBox& d = gDialog;
    const DisplayState& s = Display();
    GfxSetColor(0);
    // The shadow goes first because the face then covers most of it.
    GfxFillRect(d.DialogLeft + kShadowOffset, d.DialogRight + kShadowOffset, d.DialogTop + kShadowOffset,
                d.DialogBottom + kShadowOffset);
    GfxSetColor(s.BarColor);
    GfxFillRect(d.DialogLeft, d.DialogRight, d.DialogTop, d.DialogBottom);
    GfxSetColor(s.BarTextColor);
    GfxSetBoxDepth(1, 1);
    GfxBox(d.DialogLeft + 3, d.DialogRight - 3, d.DialogTop + 3, d.DialogBottom - 3);
}

void DrawLines(bool centred) {
    DialogBox& d = gDialog;
    if (centred) {
        SetJustify(0, 1);
        d.DialogTextX = static_cast<int16_t>(d.DialogLeft + kFaceMargin + d.DialogTextWidth / 2);
    } else {
        SetJustify(-1, 1);
        d.DialogTextX = static_cast<int16_t>(d.DialogLeft + kFaceMargin);
    }
    GfxSetColor(Display().BarTextColor);
    for (int i = 1; i <= d.DialogLineCount; ++i) {
        d.DialogTextY = static_cast<int16_t>(d.DialogTop + 6 + Display().RomLineHeight * (i - 1));
        GfxMove(d.DialogTextX, d.DialogTextY);
        GfxPrint(d.DialogLines[static_cast<size_t>(i)]);
    }
}

}  // namespace

DialogBox& Dialog() { return gDialog; }

int16_t CharWidth() { return ModeFacts(Display().VideoMode).romCharPitch; }

void ClearDialog() {
    for (std::string& line : gDialog.DialogLines) line.clear();
    gDialog.DialogLineCount = 0;
}

void AddDialogLine(const std::string& text) {
    DialogBox& d = gDialog;
    if (d.DialogLineCount >= kDialogLineLimit) return;
    ++d.DialogLineCount;
    d.DialogLines[d.DialogLineCount] = text.substr(0, kDialogTextLimit);
}

void OpenDialog(int16_t x, int16_t y, bool centred) {
    DialogBox& d = gDialog;
    const DisplayState& s = Display();
    SaveDrawState(d.DialogState);
    HidePointer();
    Measure();
    const int lineHeight = s.RomLineHeight;
    // With HalfWidth 320 and text 96 wide, the left edge is 320 - 48 - 8 = 264 and the right edge
    // 264 + 96 + 15 = 375.
    d.DialogLeft = x >= 0 ? x : static_cast<int16_t>(s.HalfWidth - d.DialogTextWidth / 2 - kFaceMargin);
    d.DialogTop = y >= 0 ? y : static_cast<int16_t>(s.HalfHeight - (lineHeight * d.DialogLineCount) / 2 - kFaceMargin);
    d.DialogRight = static_cast<int16_t>(d.DialogLeft + d.DialogTextWidth + 15);
    d.DialogBottom = static_cast<int16_t>(d.DialogTop + lineHeight * (d.DialogLineCount + 1));
    // The saved area covers the face and the shadow below and right of it.
    int width = d.DialogRight - d.DialogLeft + 12;
    // The shadow ends 8 rows below the face, and counting both end rows makes it 9.
    int height = d.DialogBottom - d.DialogTop + 9;
    d.open = SaveArea(d.DialogSave, d.DialogLeft, d.DialogBottom + kShadowOffset, width, height);
    DrawBox();
    DrawLines(centred);
}

void CloseDialog() {
    DialogBox& d = gDialog;
    // When SaveArea returned false there are no pixels to put back, but the lines and drawing
    // state are still reset.
    if (d.open) RestoreArea(d.DialogSave);
    d.open = false;
    ClearDialog();
    RestoreDrawState(d.DialogState);
    ClearStatus();
}

void MessageBox(int16_t x, int16_t y, bool centred) {
    FlushInput();
    OpenDialog(x, y, centred);
    WaitForEvent();
    CloseDialog();
}

void YesNoBox(int16_t x, int16_t y, bool centred) {
    OpenDialog(x, y, centred);
    AskYesNo();
    CloseDialog();
}

void AskYesNo() {
    EventState& e = Events();
    FlushInput();
    HidePointer();
    StatusMessage(Display().MouseButtons > 0 ? "L=Accept R=Abandon" : "[Enter]=Accept [Esc]=Abandon");
    do {
        ReadEvent();
        e.KeyCode = UpperCaseCode(e.KeyCode);
        if (e.AcceptFlag) e.KeyCode = 'Y';
        if (e.CancelFlag) e.KeyCode = 'N';
    } while (e.KeyCode != 'Y' && e.KeyCode != 'N');
    // A typed Y or N sets no flag by itself, so both are rebuilt from the code and callers may
    // test either.
    e.AcceptFlag = e.KeyCode == 'Y';
    e.CancelFlag = e.KeyCode == 'N';
    ClearStatus();
}

void InputBox(int16_t x, int16_t y, bool centred) {
    DialogBox& d = gDialog;
    EventState& e = Events();
    std::string& text = Shared().InputText;
    // One past the last filled line, capped at 20, so a full dialog gives up its last line to the
    // entry.
    uint8_t entryLine = static_cast<uint8_t>(std::min<int>(LastFilledLine() + 1, kDialogLineLimit));
    // A space is enough for LastFilledLine to count the row, which reserves room for the entry.
    d.DialogLines[entryLine].assign(1, ' ');
    OpenDialog(x, y, centred);
    // DrawLines leaves DialogTextY at the last line it drew, which is the entry row.
    const int entryY = d.DialogTextY;
    const int entryX = d.DialogLeft + kFaceMargin + d.DialogTextWidth / 2;
    SetJustify(0, 1);
    text.clear();
    do {
        FlushInput();
        do {
            ReadEvent();
        } while (e.KeyCode == kNoKey);
        // Tested before adding: with a width of 96 and a pitch of 8, the twelfth character fits
        // (88 < 96) and the thirteenth does not.
        bool fits = CharWidth() * static_cast<int>(text.size()) < d.DialogTextWidth;
        if (e.KeyCode > 31 && fits && text.size() < kInputTextLimit) text.push_back(static_cast<char>(e.KeyCode));
        if (e.KeyCode == kBackspaceKey && !text.empty()) text.pop_back();
        GfxSetColor(Display().BarColor);
        // Wiping the whole row removes the old text, which shifts as it is centred; the 4-pixel
        // inset spares the frame drawn 3 pixels in.
        GfxFillRect(d.DialogLeft + 4, d.DialogRight - 4, entryY, entryY + Display().RomLineHeight);
        GfxSetColor(Display().BarTextColor);
        GfxMove(entryX, entryY);
        GfxPrint(text);
    } while (e.KeyCode != kEnterKey && e.KeyCode != kEscKey);
    CloseDialog();
}
