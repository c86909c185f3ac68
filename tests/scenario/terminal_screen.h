// What a terminal shows after some output: enough of a terminal for the
// tests of programs that draw in one (cursor positioning, clearing, the
// alternate screen, colours ignored, UTF-8 text, no wrapping at the edge).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TerminalScreen {
public:
    TerminalScreen(int columns, int rows);

    void Feed(std::string_view bytes);

    // Row `row` (0-based) as UTF-8, trailing blanks left out.
    std::string Row(int row) const;
    // True when some row holds `text`.
    bool Shows(const std::string& text) const;
    bool onAlternateScreen() const { return alternate_; }
    bool cursorVisible() const { return cursorVisible_; }

private:
    void Sequence(char final, const std::string& params);
    void Put(char32_t c);
    void Clear();

    int columns_, rows_;
    std::vector<char32_t> cells_;
    int column_ = 0, row_ = 0;
    bool alternate_ = false;
    bool cursorVisible_ = true;
    std::string pending_;  // an unfinished sequence or character
};
