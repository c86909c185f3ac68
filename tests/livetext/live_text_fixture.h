// A Live Text view over a file in a temporary folder, drawn with a stand-in
// font of 8 x 10 pixels that records every row it is asked to draw, and a
// scripted host for the tests that press keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "livetext/live_text_view.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/scramble.h"
#include "services/state.h"
#include "services/status_bar.h"
#include "services/video_mode.h"
#include "services/services_fixture.h"
#include "support/temp_dir.h"

inline constexpr int kCharWidth = 8;
inline constexpr int kRowHeight = 10;

// `count` lines "Line 00001 ..." of varied lengths, each ended by LF.
inline std::string NumberedLines(int count, int first = 1) {
    std::string text;
    for (int n = first; n < first + count; ++n) {
        char head[16];
        snprintf(head, sizeof head, "Line %05d", n);
        text += head;
        text += std::string(static_cast<size_t>(n * 7 % 53), '.');
        text += '\n';
    }
    return text;
}

// The plain text scrambled, behind the two marker bytes.
inline std::string Scrambled(const std::string& plain) {
    std::string out = "\xD1\xD3";
    for (char c : plain) out += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    return out;
}

class LiveTextTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ASSERT_TRUE(SetVideoMode(16));
        MachineAttachHost(&host_);
    }

    LiveTextScreen Screen(bool printable = true) {
        LiveTextScreen screen;
        screen.drawText = [this](std::string_view text) {
            drawn_.emplace_back(text);
            drawnAtMs_.push_back(ClockMs());
            statusShownWhileDrawing_ = statusShownWhileDrawing_ || Status().StatusSaved;
        };
        screen.textWidth = [](std::string_view text) { return static_cast<int>(text.size()) * kCharWidth; };
        screen.lineHeight = [] { return kRowHeight; };
        screen.printable = printable;
        return screen;
    }

    // A view over `bytes` as ShowLiveText opens it, `rows` rows of `columns`
    // characters, loaded from the start.
    LiveTextView& Open(const std::string& bytes, int rows = 10, int columns = 40) {
        dir_.Write("TEXT.TXT", bytes);
        view_.TextFile = OpenRegularFile(dir_.File("TEXT.TXT"), view_.FileSize);
        EXPECT_GE(view_.TextFile, 0);
        view_.Scrambled = bytes.size() >= 2 && bytes.compare(0, 2, "\xD1\xD3") == 0;
        view_.X1 = 0;
        view_.Y1 = 0;
        view_.X2 = static_cast<int16_t>(columns * kCharWidth);
        view_.Y2 = static_cast<int16_t>(rows * kRowHeight);
        view_.LineHeight = kRowHeight;
        view_.LinesPerPage = static_cast<int16_t>(rows);
        view_.Screen = Screen();
        LoadTextStart(view_);
        return view_;
    }

    void TearDown() override {
        if (view_.TextFile >= 0) CloseLiveText(view_);
        ServicesTest::TearDown();
    }

    // The rows of the last page drawn.
    std::vector<std::string> LastPage(int rows) const {
        if (drawn_.size() < static_cast<size_t>(rows)) return {};
        return {drawn_.end() - rows, drawn_.end()};
    }

    // Input arriving one piece at a time, `gap` polls after the one before.
    void Then(ScriptedHost::Action action, int gap = 20) {
        next_ += gap;
        host_.At(next_, std::move(action));
    }
    void Key(uint8_t ch, uint8_t scan = 0, int gap = 20) {
        Then([=](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{ch, scan}); }, gap);
    }
    void Extended(uint8_t scan, int gap = 20) { Key(0, scan, gap); }

    // Runs the viewer on `bytes` in a window of `rows` rows.
    void Show(const std::string& bytes, uint8_t speed = 0, int rows = 10, bool printable = true) {
        dir_.Write("SHOWN.TXT", bytes);
        ShowLiveText(0, 0, 40 * kCharWidth, static_cast<int16_t>(rows * kRowHeight), dir_.File("SHOWN.TXT"), "",
                     speed, Screen(printable));
    }

    TempDir dir_;
    ScriptedHost host_;
    LiveTextView view_;
    std::vector<std::string> drawn_;
    std::vector<uint64_t> drawnAtMs_;
    bool statusShownWhileDrawing_ = false;
    int next_ = 0;
};
