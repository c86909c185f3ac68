/*
 * Turns a program's output bytes into a grid of characters that tests can query. Feed adds each
 * chunk to pending_, consumes whole characters and escape sequences from its front and keeps an
 * incomplete tail for the next call, so output may be split at any byte. Text goes to Put and
 * sequences to Sequence, which share one 0-based cursor held inside the grid.
 */
#include "scenario/terminal_screen.h"

#include <algorithm>

#include "machine/cp437.h"

TerminalScreen::TerminalScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows), U' ') {}

void TerminalScreen::Clear() { std::fill(cells_.begin(), cells_.end(), U' '); }

void TerminalScreen::Put(char32_t c) {
    if (column_ < columns_ && row_ < rows_) cells_[static_cast<size_t>(row_ * columns_ + column_)] = c;
    // The cursor sticks at the last column, so on 80 columns an 81st character replaces the 80th.
    column_ = std::min(column_ + 1, columns_ - 1);
}

void TerminalScreen::Sequence(char final, const std::string& params) {
    // Starting with one zero makes a missing parameter read as 0: "5;10" gives {5, 10} and ""
    // gives {0}.
    std::vector<int> n(1, 0);
    for (char c : params) {
        if (c == ';') n.push_back(0);
        if (c >= '0' && c <= '9') n.back() = n.back() * 10 + (c - '0');
    }
    const bool private_ = !params.empty() && params[0] == '?';
    if (final == 'H') {
        // Positions arrive 1-based, with 0 or nothing meaning 1: "5;10" sets row_ 4 and column_ 9.
        row_ = std::clamp((n[0] ? n[0] : 1) - 1, 0, rows_ - 1);
        column_ = std::clamp((n.size() > 1 && n[1] ? n[1] : 1) - 1, 0, columns_ - 1);
    } else if (final == 'J' && n[0] == 2) {
        Clear();
    } else if (private_ && (final == 'h' || final == 'l')) {
        if (n[0] == 25) cursorVisible_ = final == 'h';
        if (n[0] == 1049) {
            alternate_ = final == 'h';
            // One grid serves both screens, so switching either way blanks it and earlier text
            // does not return.
            Clear();
        }
    }
}

void TerminalScreen::Feed(std::string_view bytes) {
    pending_.append(bytes);
    size_t i = 0;
    while (i < pending_.size()) {
        const auto b = static_cast<uint8_t>(pending_[i]);
        if (b == 0x1b) {
            if (i + 1 >= pending_.size()) break;
            if (pending_[i + 1] != '[') {
                i += 2;
                continue;
            }
            // Parameter bytes lie below 0x40; the first byte from there up ends the sequence.
            size_t end = i + 2;
            while (end < pending_.size() && (static_cast<uint8_t>(pending_[end]) < 0x40)) ++end;
            if (end >= pending_.size()) break;
            Sequence(pending_[end], pending_.substr(i + 2, end - i - 2));
            i = end + 1;
        } else if (b == '\r') {
            column_ = 0;
            ++i;
        } else if (b == '\n') {
            row_ = std::min(row_ + 1, rows_ - 1);
            ++i;
        } else if (b < 0x20) {
            ++i;
        } else {
            const size_t length = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 4;
            if (i + length > pending_.size()) break;
            // The shift leaves the lead byte's payload bits: for length 3 the mask is 0x0F, so
            // 0xE2 gives 2.
            char32_t c = length == 1 ? b : b & (0x7F >> length);
            for (size_t k = 1; k < length; ++k) c = (c << 6) | (static_cast<uint8_t>(pending_[i + k]) & 0x3F);
            Put(c);
            i += length;
        }
    }
    pending_.erase(0, i);
}

std::string TerminalScreen::Row(int row) const {
    std::string out;
    int end = columns_;
    while (end > 0 && cells_[static_cast<size_t>(row * columns_ + end - 1)] == U' ') --end;
    for (int column = 0; column < end; ++column) AppendUtf8(out, cells_[static_cast<size_t>(row * columns_ + column)]);
    return out;
}

bool TerminalScreen::Shows(const std::string& text) const {
    for (int row = 0; row < rows_; ++row) {
        if (Row(row).find(text) != std::string::npos) return true;
    }
    return false;
}
