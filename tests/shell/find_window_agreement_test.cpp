// What Find promises the viewer: the lines where its scan finds a phrase in
// a Live Text file are the lines where the window opened on that phrase
// stops, so a hit always opens on text the viewer can see, and a file
// where the window would find nothing is never a hit. Checked over random
// texts that the window reads through its sliding buffer: long lines,
// phrases about the hundredth byte of a line, carriage returns, empty
// lines, scrambled files and texts without a final line feed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "livetext/live_text_view.h"
#include "machine/keyboard.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/scramble.h"
#include "services/upper_case.h"
#include "services/video_mode.h"
#include "shell/live_text_scan.h"
#include "shell/shell_state.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

namespace {

// Answers every wait for input with a key that asks the window's search
// for the next hit, and counts the waits: the search waits once at each
// line holding the phrase.
class ContinuingHost : public TestHost {
public:
    void Idle(Machine& m) override {
        TestHost::Idle(m);
        ++waits;
        KeyboardPush(m.keyboard, KeyStroke{'x', 45});
    }
    int waits = 0;
};

// The lines at which the window's own search, opened on `phrase`, stops.
int WindowHits(const std::string& path, const std::string& phrase) {
    ContinuingHost host;
    MachineAttachHost(&host);
    LiveTextView v;
    v.TextFile = OpenRegularFile(path, v.FileSize);
    v.Scrambled = ReadTextAt(v, 0, 0, 2) == 2 && v.TextBuffer[0] == kScrambledMark1 &&
                  v.TextBuffer[1] == kScrambledMark2;
    v.X2 = 320;
    v.Y2 = 100;
    v.LineHeight = 10;
    v.LinesPerPage = 10;
    v.Screen.drawText = [](std::string_view) {};
    v.Screen.textWidth = [](std::string_view text) { return static_cast<int>(text.size()) * 8; };
    v.Screen.lineHeight = [] { return 10; };
    SearchText(v, phrase);
    CloseLiveText(v);
    AttachTestHost();
    return host.waits;
}

// The lines Find's scan finds.
int FindHits(const std::string& path, const std::string& phrase) {
    int hits = 0;
    ScanLiveTextFile(path, UpperCase(phrase), [&](const TextHit&) {
        ++hits;
        return true;
    });
    return hits;
}

std::string Scrambled(const std::string& plain) {
    std::string out = "\xD1\xD3";
    for (char c : plain) out += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    return out;
}

}  // namespace

TEST(FindAndTheWindow, StopAtTheSameLines) {
    ShellReset(MachineOptions{});
    ASSERT_TRUE(SetVideoMode(16));
    std::mt19937 random(11);
    const std::string pieces[] = {"word ", "Lamp", "la", "mp", "\r\n", "\n", "\n\n", "\r", "  ", "x"};
    TempDir dir;
    int hits = 0;
    for (int round = 0; round < 120; ++round) {
        std::string text;
        const size_t length = 200 + random() % (round % 4 == 0 ? 30000 : 3000);
        while (text.size() < length) {
            text += pieces[random() % std::size(pieces)];
            // Now and then a line with the phrase about its hundredth byte,
            // where the searched part of a line ends.
            if (random() % 40 == 0) text += "\n" + std::string(92 + random() % 10, '.') + "lamp";
        }
        // Rarely the phrase at all, so that both answers come up often.
        if (round % 3 == 0) {
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == 'l' || c == 'L'; }),
                       text.end());
        }
        if (round % 5 == 0) text += "lamp";  // in the very last bytes
        const bool scrambled = round % 2 == 1;
        dir.Write("T.TXT", scrambled ? Scrambled(text) : text);
        const int found = FindHits(dir.File("T.TXT"), "lamp");
        hits += found > 0;
        ASSERT_EQ(WindowHits(dir.File("T.TXT"), "lamp"), found)
            << "round " << round << (scrambled ? ", scrambled" : "") << ", " << text.size() << " bytes";
    }
    // Files with and without the phrase were both checked.
    EXPECT_GT(hits, 10);
    EXPECT_LT(hits, 110);
}
