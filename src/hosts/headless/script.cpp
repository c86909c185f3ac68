/*
 * Turns script text into a flat list of steps with absolute due times. Each line's first word is
 * looked up in a table of step names, and the parser found there checks the arguments and fills in
 * one ScriptStep. Finished steps are gathered in order, and only then does a pass over the whole
 * list work out the times, since each due time builds on the one before. The inner parsers report
 * just a reason; the callers around them put the line number and the file path in front.
 */
#include "hosts/headless/script.h"

#include <array>
#include <charconv>

#include "hosts/dos_keys.h"
#include "machine/cp437.h"
#include "machine/devices.h"
#include "machine/regular_file.h"

namespace {

// Scripts are small; a larger file is a mistake, not a script.
constexpr size_t kLongestScriptBytes = 4u << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words are views into `s`, not copies, so the text behind it must outlive them.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        // Trailing blanks leave `start` at the end of the text; the test keeps an empty word out,
        // and TakeArguments relies on that when it reads a word's first character.
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The step's `count` arguments, taken literally; anything after them must
// be a comment.
bool TakeArguments(std::string_view args, size_t count, std::vector<std::string_view>& out,
                   std::string& error) {
    std::vector<std::string_view> words = SplitWords(args);
    if (words.size() < count) {
        error = count == 1 ? "needs an argument" : "needs " + std::to_string(count) + " arguments";
        return false;
    }
    // Only the first word after the arguments is looked at: `mouse 3 4 5` fails on '5', while in
    // `mouse 3 4 # 5` the '#' covers the rest.
    if (words.size() > count && words[count][0] != '#') {
        error = "unexpected '" + std::string(words[count]) + "'";
        return false;
    }
    out.assign(words.begin(), words.begin() + static_cast<long>(count));
    return true;
}

template <typename Number>
bool ParseNumber(std::string_view word, Number low, Number high, Number& value) {
    Number v{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be used up, so "12x" fails although 12 was read. A number too big for
    // the type shows in `ec`, and `value` is written only on success.
    if (ec != std::errc() || end != word.data() + word.size() || v < low || v > high) return false;
    value = v;
    return true;
}

// One typed character as a keystroke: UTF-8 in the script, code page 437
// in the machine.
bool KeyForCodePoint(char32_t code, KeyStroke& key, std::string& error) {
    const int byte = UnicodeToCp437(code);
    // The sign is tested before the cast, which would otherwise turn a negative result into some
    // valid byte.
    std::optional<KeyStroke> k = byte < 0 ? std::nullopt : KeyForCharacter(static_cast<uint8_t>(byte));
    if (!k) {
        char text[32];
        std::snprintf(text, sizeof text, "cannot type U+%04X", static_cast<unsigned>(code));
        error = text;
        return false;
    }
    key = *k;
    return true;
}

bool ParseButton(std::string_view word, uint8_t& button) {
    if (word == "left") button = kLeftButton;
    else if (word == "right") button = kRightButton;
    else if (word == "middle") button = kMiddleButton;
    else return false;
    return true;
}

bool ParseKeyStep(std::string_view args, ScriptStep& step, std::string& error) {
    std::vector<std::string_view> a;
    if (!TakeArguments(args, 1, a, error)) return false;
    std::vector<char32_t> codes = DecodeUtf8(a[0]);
    KeyStroke key;
    // Counted in code points, not bytes, so an accented letter of two UTF-8 bytes is still a
    // character and not a key name. `key #` presses '#', because a comment is looked for only
    // after the argument.
    if (codes.size() == 1) {
        if (!KeyForCodePoint(codes[0], key, error)) return false;
    } else if (std::optional<KeyStroke> named = KeyForName(a[0])) {
        key = *named;
    } else {
        error = "unknown key name '" + std::string(a[0]) + "'";
        return false;
    }
    step.keys.push_back(key);
    return true;
}

bool ParseTypeStep(std::string_view args, ScriptStep& step, std::string& error) {
    // ParseStep has already taken off one blank, so `type` with one blank after it still ends
    // here, while a second blank would be typed.
    if (args.empty()) {
        error = "needs text to type";
        return false;
    }
    for (char32_t code : DecodeUtf8(args)) {
        KeyStroke key;
        if (!KeyForCodePoint(code, key, error)) return false;
        step.keys.push_back(key);
    }
    return true;
}

bool ParseMouseStep(std::string_view args, ScriptStep& step, std::string& error) {
    std::vector<std::string_view> a;
    if (!TakeArguments(args, 2, a, error)) return false;
    if (!ParseNumber(a[0], -100000, 100000, step.x) || !ParseNumber(a[1], -100000, 100000, step.y)) {
        error = "needs two whole numbers X Y";
        return false;
    }
    return true;
}

bool ParseButtonStep(std::string_view args, ScriptStep& step, std::string& error) {
    std::vector<std::string_view> a;
    if (!TakeArguments(args, 1, a, error)) return false;
    if (!ParseButton(a[0], step.button)) {
        error = "unknown button '" + std::string(a[0]) + "' (left, right or middle)";
        return false;
    }
    return true;
}

bool ParseWaitStep(std::string_view args, ScriptStep& step, std::string& error) {
    std::vector<std::string_view> a;
    if (!TakeArguments(args, 1, a, error)) return false;
    // The type is spelled out because the int 0 and the unsigned limit would deduce different
    // ones. Being unsigned, it also makes "-1" fail to parse.
    if (!ParseNumber<uint32_t>(a[0], 0, kLongestWaitMs, step.waitMs)) {
        error = "needs milliseconds from 0 to " + std::to_string(kLongestWaitMs);
        return false;
    }
    return true;
}

bool ParseSnapStep(std::string_view args, ScriptStep& step, std::string& error) {
    std::vector<std::string_view> a;
    if (!TakeArguments(args, 1, a, error)) return false;
    // Copied, because the step outlives the script text that the word points into. The name is a
    // single word, so it cannot contain blanks.
    step.file = std::string(a[0]);
    return true;
}

struct StepSyntax {
    std::string_view name;
    StepKind kind;
    bool (*parse)(std::string_view args, ScriptStep& step, std::string& error);
};

// The three button steps share one parser; only the `kind` stored from the table tells them apart
// afterwards.
constexpr std::array<StepSyntax, 8> kSteps = {{
    {"key", StepKind::Key, ParseKeyStep},
    {"type", StepKind::Type, ParseTypeStep},
    {"mouse", StepKind::Mouse, ParseMouseStep},
    {"press", StepKind::Press, ParseButtonStep},
    {"release", StepKind::Release, ParseButtonStep},
    {"click", StepKind::Click, ParseButtonStep},
    {"wait", StepKind::Wait, ParseWaitStep},
    {"snap", StepKind::Snap, ParseSnapStep},
}};

// Parses one line that is not blank or a comment.
bool ParseStep(std::string_view line, ScriptStep& step, std::string& error) {
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    std::string_view name = line.substr(start, end - start);
    // One blank separates the step from its arguments; `type` keeps the rest.
    std::string_view args = end < line.size() ? line.substr(end + 1) : std::string_view();
    for (const StepSyntax& s : kSteps) {
        if (s.name != name) continue;
        step.kind = s.kind;
        return s.parse(args, step, error);
    }
    error = "unknown step '" + std::string(name) + "'";
    return false;
}

bool IsBlankOrComment(std::string_view line) {
    for (char c : line) {
        if (IsBlank(c)) continue;
        return c == '#';
    }
    return true;
}

// A `type` line becomes one step per character, each falling due like a
// `key` step, as a viewer types: an input box throws away whatever keys are
// waiting before it reads the next one, so of characters handed over all
// at once it would see only the first.
void AddStep(ScriptStep step, std::vector<ScriptStep>& steps) {
    if (step.kind != StepKind::Type) {
        steps.push_back(std::move(step));
        return;
    }
    for (const KeyStroke& key : step.keys) {
        ScriptStep one = step;
        one.keys = {key};
        steps.push_back(std::move(one));
    }
}

void ScheduleSteps(std::vector<ScriptStep>& steps) {
    // The sum needs 64 bits: fifty waits of the longest length make 4,320,000,000 ms, more than 32
    // bits hold.
    uint64_t t = 0;
    for (ScriptStep& s : steps) {
        // A wait adds its own length in place of the usual spacing, not on top of it: `key a`,
        // `wait 200`, `key b` fall due at 50, 250 and 300.
        t += s.kind == StepKind::Wait ? s.waitMs : kStepSpacingMs;
        s.dueMs = t;
    }
}

}  // namespace

bool ParseScript(std::string_view text, Script& script, std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        // A last line without a newline must empty `text` explicitly: npos + 1 wraps to 0, and the
        // same line would be parsed forever.
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
        // Counted before blank lines and comments are skipped, so the numbers match what an editor
        // shows.
        ++lineNumber;
        // The '\r' of a CRLF ending is not a blank to IsBlank; left in place it would stick to the
        // last word, or make an empty line an unknown step.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsBlankOrComment(line)) continue;
        ScriptStep step;
        step.line = lineNumber;
        step.text = std::string(line);
        std::string why;
        if (!ParseStep(line, step, why)) {
            error = "line " + std::to_string(lineNumber) + ": " + why + " in '" + step.text + "'";
            return false;
        }
        AddStep(std::move(step), steps);
    }
    // Runs after `type` lines are split, so that each character gets its own 50 ms. A script
    // without steps is valid and gives an empty list.
    ScheduleSteps(steps);
    script.steps = std::move(steps);
    return true;
}

bool LoadScript(const std::string& path, Script& script, std::string& error) {
    std::string text, why;
    if (!ReadRegularFile(path, kLongestScriptBytes, text, why)) {
        error = "cannot read the script " + path + ": " + why;
        return false;
    }
    if (!ParseScript(text, script, error)) {
        // `error` already holds ParseScript's message, so the result reads path, line, reason.
        error = path + ": " + error;
        return false;
    }
    return true;
}
