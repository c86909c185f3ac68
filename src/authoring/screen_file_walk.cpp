/*
 * Reads one screen file through the engine's reader, looks each line up in the command table, and
 * gathers links, includes, programs and findings. The steps for a line share the engine's
 * ScreenLine and LinePos: reading the numbers moves LinePos past them, and later steps take a name
 * or text from there. Commands that own the lines below them read those lines themselves, so they
 * are not mistaken for commands. Other screens are only listed for the caller, since the reader is
 * busy with this file; pictures, fonts, programs and Live Text files are tested on the spot.
 */
#include "authoring/screen_file_walk.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/name_checks.h"
#include "engine/command_syntax.h"
#include "engine/engine_state.h"
#include "engine/numbers.h"
#include "engine/reader.h"
#include "engine/run_or_show.h"
#include "engine/text.h"
#include "machine/modes.h"
#include "services/state.h"
#include "services/video_mode.h"

namespace {

constexpr char kDosEndOfFile = 26;  // a DOS editor's end mark: a line of it does nothing
constexpr size_t kCommandTextLimit = 80;
constexpr int kNoModeChange = 40;
// Two byte values that a key hotspot line holds in place of the Enter and Esc codes; KeyHotspot
// turns them into 13 and 27.
constexpr uint8_t kEnterStandIn = 30, kEscStandIn = 31;
constexpr uint8_t kEnter = 13, kEsc = 27;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The line from the 1-based `position` on ("" beyond its end).
std::string Rest(int position) {
    const std::string& line = Engine().ScreenLine;
    if (position < 1 || static_cast<size_t>(position) > line.size()) return {};
    // In the line "I MENU.SCR", position 3 gives "MENU.SCR".
    return line.substr(static_cast<size_t>(position) - 1);
}

std::string Cut(const std::string& text, size_t limit) { return text.substr(0, limit); }

bool HasLowerCase(std::string_view text) {
    for (char c : text) {
        if (c >= 'a' && c <= 'z') return true;
    }
    return false;
}

// The walk of a single screen file. Line and hotspot counts start at zero, so each file needs an
// object of its own; the three references belong to the caller.
class LineWalk {
public:
    LineWalk(ScreenFileFacts& facts, std::vector<Finding>& findings, std::vector<NamedScreen>& named)
        : facts_(facts), findings_(findings), named_(named) {}

    void Run() {
        while (Reader().BytesLeft > 0) {
            NextLine();
            Command();
        }
    }

private:
    void Report(int line, const std::string& message) { findings_.push_back({facts_.path, line, message}); }
    void Report(const std::string& message) { Report(line_, message); }

    // Every line has to be read through here, or line_ falls behind and later findings point at
    // the wrong line.
    void NextLine() {
        ReadScreenLine();
        ++line_;
    }

    const std::string& Line() const { return Engine().ScreenLine; }

    void Command() {
        const std::string& line = Line();
        if (line.empty() || line[0] == ' ' || line[0] == kDosEndOfFile) return;
        const CommandSyntax* syntax = FindCommandSyntax(line);
        if (syntax == nullptr) {
            Report(Quoted(line.substr(0, 1)) + " is no command: the line does nothing");
            return;
        }
        // The text before the first number, used in messages: a firstNumber of 3 gives two
        // characters such as "RF", 5 gives four such as "mode".
        name_ = line.substr(0, static_cast<size_t>(syntax->firstNumber) - 1);
        if (!syntax->doesSomething) {
            Report(Quoted(name_) + " is no command: the line does nothing");
        } else if (syntax->firstNumber == 3 && syntax->numbers > 0 && line.size() >= 2 &&
                   std::string_view("0123456789+-$").find(line[1]) != std::string_view::npos) {
            // "R10 10 ..." loses its first digit to the letter the command
            // expects there.
            Report(Quoted(line.substr(0, 1)) + " takes a letter before its numbers: " + Quoted(line.substr(1, 1)) +
                   " is read as that letter");
        }
        // The order matters from here on. ReadNumbers leaves LinePos behind the numbers, where the
        // expected answer, a hotspot target or a font name begins; Following comes last because it
        // replaces the current line.
        std::vector<int16_t> numbers = ReadNumbers(*syntax);
        CheckMode(*syntax, numbers);
        if (syntax->letter == 'Y') CheckExpectedAnswer();
        if (syntax->doesSomething) Names(*syntax, numbers);
        // Also done for a command that does nothing, so that the lines belonging to it are still
        // passed over and not taken as commands.
        Following(*syntax);
    }

    // --- Numbers ------------------------------------------------------------

    std::vector<int16_t> ReadNumbers(const CommandSyntax& s) {
        // Each required number yields a value, even one that is missing or bad, so the result
        // holds at least `numbers` values. Optional ones are added only while the line goes on.
        std::vector<int16_t> values;
        Engine().LinePos = s.firstNumber;
        for (int i = 1; i <= s.numbers; ++i) values.push_back(CheckedNumber(i, s.numbers));
        for (int i = 1; i <= s.optionalNumbers; ++i) {
            // A number left out is meant; one that is there must be good.
            if (Engine().LinePos > static_cast<int>(Line().size())) break;
            values.push_back(CheckedNumber(s.numbers + i, s.numbers + s.optionalNumbers));
        }
        return values;
    }

    // The next number token, read by the engine's own NextNumber; a token
    // the player would read as something else than written is reported.
    int16_t CheckedNumber(int index, int count) {
        const std::string& line = Line();
        const int at = Engine().LinePos;
        // The token is copied out first, because NextNumber moves LinePos on; the copy is what the
        // messages quote.
        std::string token;
        for (int i = at; i <= static_cast<int>(line.size()) && line[static_cast<size_t>(i) - 1] != ' '; ++i) {
            token += line[static_cast<size_t>(i) - 1];
        }
        const int16_t value = NextNumber();
        const std::string which = Quoted(name_) + " number " + std::to_string(index);
        if (Shared().NumberError != 0) {
            if (!token.empty()) {
                Report(which + " " + Quoted(token) + " is not a number (read as 0)");
            } else if (at > static_cast<int>(line.size())) {
                // An empty token has two causes: the position is past the end of the line, so the
                // number is missing, or it stands on a blank.
                Report(Quoted(name_) + " needs " + std::to_string(count) + " numbers; number " +
                       std::to_string(index) + " is missing (read as 0)");
            } else {
                Report(which + " is empty: a blank stands where it should start (read as 0)");
            }
        } else if (token.size() > kNumberTokenLimit) {
            // Tested before the range, because the player sees only the shortened token: "123456"
            // is too large as written but is read as 12345.
            Report(which + " " + Quoted(token) + " keeps only its first five characters (read as " +
                   std::to_string(value) + ")");
        } else if (OutOfRange(token)) {
            Report(which + " " + Quoted(token) + " is out of range (read as " + std::to_string(value) + ")");
        }
        return value;
    }

    // Decimal numbers beyond 16 bits keep their low 16 bits; hexadecimal
    // ones ("$FFFF") are bit patterns and fit by their length.
    static bool OutOfRange(const std::string& token) {
        if (token.find('$') != std::string::npos) return false;
        // The value is gathered in a wider type, so that 40000 can be seen to exceed 32767; in 16
        // bits it would be read as -25536. Signs and other characters are passed over here.
        long value = 0;
        for (char c : token) {
            if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
        }
        const bool negative = token.find('-') != std::string::npos;
        return negative ? value > 32768 : value > 32767;
    }

    void CheckMode(const CommandSyntax& s, const std::vector<int16_t>& numbers) {
        // NumberError still tells how the last number read went. After an error the line already
        // has its finding, and a mode made from a 0 would only add a misleading one.
        if (s.meaning == NumberMeaning::Plain || numbers.empty() || Shared().NumberError != 0) return;
        int mode = numbers[0];
        // Only the low byte of a code counts: 257 is looked up as code 1.
        if (s.meaning == NumberMeaning::ModeCode) mode = ModeForCode(static_cast<uint8_t>(mode & 0xFF));
        if (mode == kNoModeChange) return;
        if (FindMode(mode) == nullptr) {
            Report(Quoted(name_) + ": there is no video mode " + std::to_string(mode) + " (the mode stays as it was)");
        }
    }

    // --- What a line names ----------------------------------------------------

    void Names(const CommandSyntax& s, const std::vector<int16_t>& numbers) {
        switch (s.names) {
            case NamedFile::None: break;
            // The cut name and the whole text both go along, so that NameScreen can tell whether
            // anything was lost.
            case NamedFile::Include: NameScreen("included file", Cut(Rest(3), kFileNameLimit), Rest(3), true); break;
            case NamedFile::Jump: Link(LinkKind::Jump, "jump target", Cut(Rest(3), kFileNameLimit), Rest(3)); break;
            case NamedFile::HotspotTarget: PointerHotspot(numbers); break;
            case NamedFile::KeyTarget: KeyHotspot(); break;
            case NamedFile::Program: ProgramText(Cut(Rest(3), kCommandTextLimit)); break;
            case NamedFile::SoundPlayer: HelperProgram("sound file player", "VPLAY.EXE"); break;
            case NamedFile::SpeechProgram: HelperProgram("speech program", "VOCALIZ.EXE"); break;
            case NamedFile::FontProgram: {
                const std::string why = WhyNoFontProgram();
                if (!why.empty()) Report("font program 'lettrex.exe' " + why);
                break;
            }
            case NamedFile::Picture: Picture(); break;
            case NamedFile::Font: Font(); break;
        }
    }

    void NameScreen(const std::string& what, const std::string& name, const std::string& written, bool include,
                    bool followed = true) {
        // The whole text is kept only when it is longer than the name, so a filled `written` means
        // the name was cut.
        named_.push_back({line_, what, name, written.size() > name.size() ? written : std::string(), include,
                          followed});
        // The number of links so far marks the place of this include; LinksOf later puts the links
        // of the included file there.
        if (include) facts_.includes.push_back({name, facts_.links.size()});
    }

    void Link(LinkKind kind, const std::string& what, const std::string& target, const std::string& written,
              ScreenLink link = {}) {
        link.kind = kind;
        link.target = target;
        const bool hotspot = kind == LinkKind::Hotspot || kind == LinkKind::KeyHotspot;
        // HotspotRoom must have counted this hotspot already: the last one within the limit still
        // counts, the next does not. Jumps and answers always count. The same flag tells the
        // caller whether to follow the target.
        link.counts = !hotspot || hotspots_ <= static_cast<int>(kHotspotLimit);
        facts_.links.push_back(link);
        NameScreen(what, target, written, false, link.counts);
    }

    // The player keeps 50 hotspots and ignores the lines after them.
    bool HotspotRoom() {
        // Counts pointer and key hotspots together. One beyond the limit is still recorded as a
        // link, marked as not counting.
        if (++hotspots_ <= static_cast<int>(kHotspotLimit)) return true;
        Report("more than 50 hotspots: the player ignores this one");
        return false;
    }

    void PointerHotspot(const std::vector<int16_t>& n) {
        HotspotRoom();
        ScreenLink link;
        // Relies on the command table to give this command four required numbers; ReadNumbers then
        // supplies all four, even when some are missing from the line.
        link.x1 = n[0];
        link.y1 = n[1];
        link.x2 = n[2];
        link.y2 = n[3];
        // Equal corners are fine: both corners belong to the rectangle, so x1 == x2 is one pixel
        // wide.
        if (link.x1 > link.x2 || link.y1 > link.y2) {
            Report("hotspot rectangle is empty (x1 > x2 or y1 > y2): it can never be clicked");
        }
        const std::string written = Rest(Engine().LinePos);
        Link(LinkKind::Hotspot, "hotspot target", Cut(written, kHotspotTargetLimit), written, link);
    }

    void KeyHotspot() {
        HotspotRoom();
        const std::string& line = Line();
        ScreenLink link;
        // The key is the raw second byte of the line; a line with the command letter alone gives
        // 0, which is reported below.
        link.key = line.size() >= 2 ? static_cast<uint8_t>(line[1]) : 0;
        if (link.key == kEnterStandIn) link.key = kEnter;
        if (link.key == kEscStandIn) link.key = kEsc;
        if (link.key == 0) {
            Report("key hotspot has no key");
        } else if (link.key >= 'a' && link.key <= 'z') {
            Report("key hotspot " + Quoted(line.substr(1, 1)) +
                   " can never be chosen: keys are compared in upper case (write " +
                   std::string(1, static_cast<char>(link.key - 'a' + 'A')) + ")");
        }
        const std::string written = Rest(3);
        Link(LinkKind::KeyHotspot, "key hotspot target", Cut(written, kHotspotTargetLimit), written, link);
    }

    void ProgramText(const std::string& text) {
        switch (EntryKindOf(text)) {
            // A name with no program or picture ending is taken for a screen file by EntryKindOf.
            // That is right in a screen list, but this command cannot show one.
            case EntryKind::ScreenFile:
                Report(Quoted(text) + " is no program (.EXE, .COM, .BAT) or picture (.PCX, .GIF): the line does nothing");
                break;
            case EntryKind::Picture: CheckPicture(std::string(EntryNameOf(text))); break;
            case EntryKind::Program:
            case EntryKind::BatchFile: {
                // Recorded with its arguments and whether or not the program is found.
                facts_.programs.push_back(text);
                const std::string why = WhyNoProgram(text);
                if (!why.empty()) Report("program " + Quoted(EntryNameOf(text)) + " " + why);
                break;
            }
        }
    }

    void HelperProgram(const std::string& what, const std::string& program) {
        // The record holds the whole command text with the rest of the line as arguments, while
        // the search below uses the program name alone.
        facts_.programs.push_back(program + " " + Rest(3));
        const std::string why = WhyNoProgram(program);
        if (!why.empty()) Report("the " + what + " " + Quoted(program) + " " + why);
    }

    // "H" c name [x y]: the numbers follow the first blank of the name.
    void Picture() {
        EngineState& e = Engine();
        // Makes the name the start of the line, so that positions count from it. For "MAP.PCX 10
        // 20" the blank is at index 7 and LinePos becomes 9, the "1" of the first number.
        e.ScreenLine = Rest(3);
        std::string name = e.ScreenLine;
        const size_t blank = name.find(' ');
        // A blank in first place would leave an empty name, so such a text is tried whole and no
        // numbers are read.
        if (blank != std::string::npos && blank > 0) {
            e.LinePos = static_cast<int>(blank) + 2;
            name_ = "H";
            CheckedNumber(1, 2);
            CheckedNumber(2, 2);
            name = name.substr(0, blank);
        }
        CheckPicture(name);
    }

    void CheckPicture(const std::string& name) {
        const std::string why = WhyNoPicture(name);
        if (!why.empty()) Report("picture " + Quoted(name) + " " + why);
    }

    // The font is the rest of the line after the numbers.
    void Font() {
        // Depends on LinePos as ReadNumbers left it, just behind the numbers.
        std::string font = Rest(Engine().LinePos);
        while (!font.empty() && font.back() == ' ') font.pop_back();
        CheckFont(font);
    }

    void CheckFont(const std::string& font) {
        const std::string why = WhyNoFont(font);
        if (!why.empty()) Report("font " + Quoted(font) + ": " + why);
    }

    // The expected text of "Y" follows its numbers; the viewer's answer is
    // upper-cased before it is compared, case-sensitively.
    void CheckExpectedAnswer() {
        // A view into the engine's current line, valid only until the next line is read; expected_
        // therefore takes a copy, which Answer uses two lines later.
        std::string_view rest = Line();
        rest = Engine().LinePos <= static_cast<int>(rest.size()) ? rest.substr(static_cast<size_t>(Engine().LinePos) - 1)
                                                                 : std::string_view();
        while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
        // Leading blanks are dropped before the cut, so they do not use up the length allowed.
        expected_ = std::string(rest.substr(0, kExpectedAnswerLimit));
        if (expected_.empty()) {
            Report("typed answer expects no text: it never leads anywhere");
        } else if (HasLowerCase(expected_)) {
            Report("typed answer " + Quoted(expected_) +
                   " has lower-case letters: the viewer's answer is upper-cased, so it never matches");
        }
    }

    // --- Lines that belong to the command -------------------------------------

    void Following(const CommandSyntax& s) {
        switch (s.follows) {
            case FollowingLines::None: break;
            case FollowingLines::OneText: NextLine(); break;
            case FollowingLines::TwoSkipped:
                NextLine();
                NextLine();
                break;
            case FollowingLines::TextBlock: TextBlock(); break;
            case FollowingLines::LiveText: LiveText(); break;
            case FollowingLines::Answer: Answer(); break;
            case FollowingLines::Path: Path(); break;
            case FollowingLines::Tune: Tune(); break;
        }
    }

    void TextBlock() {
        // Remembers the line of the command, where a missing end mark is reported, since by then
        // line_ is at the end of the file.
        const int start = line_;
        for (;;) {
            NextLine();
            // The end mark is looked for before the end of the file, so a "~" on the very last
            // line still closes the block.
            if (Line() == "~") return;
            if (Reader().BytesLeft <= 0) break;
        }
        Report(start, "text block has no line '~': every line to the end of the file is drawn as text");
    }

    void LiveText() {
        NextLine();
        // A new line was read, so the position has to go back to its start before a number is
        // taken from it.
        Engine().LinePos = 1;
        name_ = "tv";
        NextNumber();
        if (Shared().NumberError != 0) {
            Report("Live Text line " + Quoted(Line()) + " does not start with a speed number (read as 0)");
        }
        // The file name is what remains after the speed number, and it is recorded uncut even when
        // the file cannot be used.
        const std::string name = Rest(Engine().LinePos);
        facts_.liveText.push_back(name);
        const std::string why = WhyNoLiveText(name);
        if (!why.empty()) Report("Live Text file " + Quoted(name) + " " + why);
    }

    void Answer() {
        NextLine();
        // The first line after the command names the font and the second the target screen, so the
        // font has to be checked before the next line replaces it.
        CheckFont(Cut(Line(), kFontNameLimit));
        NextLine();
        ScreenLink link;
        link.expected = expected_;
        Link(LinkKind::Answer, "typed-answer target", Cut(Line(), kFileNameLimit), Line(), link);
    }

    void Path() {
        name_ = "KA path";
        for (;;) {
            NextLine();
            // Only a wholly empty line ends the path; a line of blanks is still checked for two
            // numbers.
            if (Line().empty()) return;
            Engine().LinePos = 1;
            CheckedNumber(1, 2);
            CheckedNumber(2, 2);
        }
    }

    // The tune plays at the next line's turn, and only when the file goes on
    // after it; the line that ends it is read and not carried out.
    void Tune() {
        if (Reader().BytesLeft <= 0) {
            Report("a tune on the file's last line is never played: end the file with an empty line");
            return;
        }
        for (;;) {
            NextLine();
            const std::string& line = Line();
            // An empty line or one that starts with a blank would do nothing anyway, so ending the
            // tune costs nothing. Any other line is a command that gets lost, and is reported.
            if (line.empty() || line[0] == ' ') return;
            if (line[0] != 'S') {
                Report("this line ends the tune above it and is not carried out: put an empty line before it");
                return;
            }
            name_ = "S";
            // The numbers start right after the letter, at position 2.
            Engine().LinePos = 2;
            CheckedNumber(1, 2);
            CheckedNumber(2, 2);
            if (Reader().BytesLeft <= 0) return;
        }
    }

    ScreenFileFacts& facts_;
    std::vector<Finding>& findings_;
    std::vector<NamedScreen>& named_;
    int line_ = 0;
    int hotspots_ = 0;
    std::string name_;      // the command as written before its numbers ("C", "RF", "mode")
    std::string expected_;  // the expected text of the current "Y" line
};

}  // namespace

// Needs facts.path filled in beforehand, as the findings use it, and the shared reader free. The
// engine's ScreenFileName is left set to `name`. What is appended to `named` is for the caller to
// test once the file is closed.
void WalkScreenFile(const std::string& name, ScreenFileFacts& facts, std::vector<Finding>& findings,
                    std::vector<NamedScreen>& named) {
    EngineState& e = Engine();
    e.ScreenFileName = name;
    OpenScreenFile();
    LineWalk walk(facts, findings, named);
    walk.Run();
    CloseScreenFile();
}
