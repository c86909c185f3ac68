// A viewer for the unit tests of the order form program: a host that does
// one thing each time the program waits for input (types a key, moves the
// mouse, presses or lets go of a button, or looks at the screen), so that
// what happens never depends on how many polls the program makes between
// waits. When the viewer has nothing left to do, the test host's limit
// ends a program that waits on.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "machine/machine.h"
#include "orderform/dialogs.h"
#include "support/test_host.h"

class Viewer : public TestHost {
public:
    using Action = std::function<void(Machine&)>;

    void Idle(Machine& m) override {
        TestHost::Idle(m);
        if (actions_.empty()) return;
        Action next = std::move(actions_.front());
        actions_.pop_front();
        next(m);
    }

    Viewer& Do(Action action) {
        actions_.push_back(std::move(action));
        return *this;
    }
    Viewer& Key(uint8_t ch, uint8_t scan = 0) {
        return Do([=](Machine& m) { KeyboardPush(m.keyboard, KeyStroke{ch, scan}); });
    }
    Viewer& Type(const std::string& text) {
        for (char c : text) Key(static_cast<uint8_t>(c));
        return *this;
    }
    Viewer& Enter() { return Key(13, 28); }
    Viewer& Extended(uint8_t scan) { return Key(0, scan); }
    // The mouse at a character cell (0-based).
    Viewer& MouseAt(int column, int row) {
        return Do([=](Machine& m) {
            m.mouse.x = column;
            m.mouse.y = row;
        });
    }
    Viewer& Buttons(uint8_t buttons) {
        return Do([=](Machine& m) { m.mouse.buttons = buttons; });
    }
    // Keeps the screen as it is at this wait.
    Viewer& Look(TextCells& into) {
        return Do([&into](Machine& m) { into = m.adapter.text; });
    }

    bool done() const { return actions_.empty(); }

private:
    std::deque<Action> actions_;
};

// Attaches a fresh viewer to a fresh machine (text mode 3, a mouse, no
// printer unless given) and sets the dialog unit back to its defaults.
class ViewerTest : public testing::Test {
protected:
    void SetUp() override { Start(MachineOptions{}); }
    void TearDown() override { AttachTestHost(); }

    void Start(const MachineOptions& options) {
        MachineReset(options);
        viewer_ = Viewer{};
        MachineAttachHost(&viewer_);
        ResetDialogs();
        Console() = TextConsole{};
    }

    static const TextCell& Cell(const TextCells& cells, int column, int row) {
        return cells[static_cast<size_t>((row - 1) * kTextColumns + (column - 1))];
    }
    static const TextCell& Cell(int column, int row) { return Cell(Pc().adapter.text, column, row); }

    // The characters of `count` cells from (column, row).
    static std::string Text(const TextCells& cells, int column, int row, int count) {
        std::string out;
        for (int k = 0; k < count; ++k) out += static_cast<char>(Cell(cells, column + k, row).ch);
        return out;
    }

    Viewer viewer_;
};
