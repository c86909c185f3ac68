// The checker on a table of broken presentations: each finds its one fault,
// at the right file and line, and a table of sound ones finds nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "authoring/presentation_walk.h"
#include "machine/scramble.h"
#include "support/temp_dir.h"
#include "authoring_fixture.h"

namespace {

// Checks the presentation walk inside the test process, driven by two tables of small
// presentations. For each case the files are written to a fresh temporary folder, the walk
// collects its findings, and these are compared one by one with the expected ones. Number and
// order must match as well as file and line, so an additional finding fails a case just as a
// missing one does. The sound cases go through the same test with an empty list of expectations.
struct Expected {
    std::string file;
    int line;
    std::string text;  // a part of the message
};

// One presentation and what the checker must say about it. A file name ending in "/" makes a
// folder, and its content is then ignored, as with "sub/" in ListEntryIsAFolder.
struct CheckCase {
    const char* name;
    std::map<std::string, std::string> files;  // kalder.cfg is "a.scr" unless given
    // Listed in the order in which the walk reports them; an empty list means that nothing may be
    // found.
    std::vector<Expected> findings;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Adds no marker of its own. The text passed in starts with a blank, because a scrambled screen
// file is recognised by a scrambled blank as its first byte.
std::string Scrambled(const std::string& plain) {
    std::string out;
    // The cast to uint8_t comes first so that a char above 127 is passed as its byte value and not
    // as a negative number.
    for (char c : plain) out += static_cast<char>(ScrambleByte(static_cast<uint8_t>(c)));
    return out;
}

std::string ManyLines(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

// A fixture that cannot be opened gives an empty string and no failure here, so the trouble shows
// up later, in the case that uses the picture.
std::string ReadFixture(const std::string& name) {
    std::string bytes;
    FILE* f = std::fopen((std::string(KALDER_FIXTURES_DIR) + "/" + name).c_str(), "rb");
    if (!f) return bytes;
    // c is an int so that the byte 0xFF stays distinct from EOF; with a char, a picture could be
    // cut short at such a byte.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes += static_cast<char>(c);
    std::fclose(f);
    return bytes;
}

// A new case must hold no fault beside those it lists. A screen file that nothing leads to is
// itself a finding, so helper files such as b.scr need a hotspot, jump, answer or include that
// names them. HotspotTargetCutTo12 shows the effect: the name is cut to "verylongname", so the
// real file is never reached and is reported as a second finding.
const std::vector<CheckCase>& BrokenCases() {
    static const std::vector<CheckCase> cases = {
        {"HotspotTargetMissing", {{"a.scr", "O1\r\nj0 0 10 10 gone.scr\r\n"}},
         {{"a.scr", 2, "hotspot target 'gone.scr' not found"}}},
        {"KeyHotspotTargetMissing", {{"a.scr", "yAgone.scr\r\n"}}, {{"a.scr", 1, "key hotspot target 'gone.scr' not found"}}},
        {"JumpTargetMissing", {{"a.scr", "O1\r\nO2\r\nJ gone.scr\r\n"}}, {{"a.scr", 3, "jump target 'gone.scr' not found"}}},
        {"AnswerTargetMissing", {{"a.scr", "Yi10 10 5 CAT\r\nDEFAULT\r\ngone.scr\r\n"}},
         {{"a.scr", 3, "typed-answer target 'gone.scr' not found"}}},
        {"IncludeMissing", {{"a.scr", "I gone.scr\r\n"}}, {{"a.scr", 1, "included file 'gone.scr' not found"}}},
        {"ListEntryMissing", {{"kalder.cfg", "a.scr\r\n\r\ngone.scr\r\n"}, {"a.scr", "O1\r\n"}},
         {{"kalder.cfg", 3, "screen file 'gone.scr' not found"}}},
        {"ListEntryIsAFolder", {{"kalder.cfg", "a.scr\r\nsub\r\n"}, {"a.scr", "O1\r\n"}, {"sub/", ""}},
         {{"kalder.cfg", 2, "screen file 'sub' is not a regular file"}}},
        {"ListNameCutTo12", {{"kalder.cfg", "averylongname.scr\r\n"}},
         {{"kalder.cfg", 1, "'averylongnam' not found (the line is cut to 12 characters from 'averylongname.scr')"}}},
        {"ListBeyond132Names", {{"kalder.cfg", ManyLines("a.scr", 134)}, {"a.scr", "O1\r\n"}},
         {{"kalder.cfg", 133, "the player reads 132 names: this one and the 1 after it are never shown"}}},
        {"ProgramInListNotFound", {{"kalder.cfg", "a.scr\r\nNOGAME.EXE\r\n"}, {"a.scr", "O1\r\n"}},
         {{"kalder.cfg", 2, "program 'NOGAME.EXE' would not be found"}}},
        {"PictureMissing", {{"a.scr", "H GONE.PCX 0 0\r\n"}}, {{"a.scr", 1, "picture 'GONE.PCX' not found"}}},
        {"PictureUnreadable", {{"a.scr", "HYBAD.PCX\r\n"}, {"BAD.PCX", "this is no picture at all"}},
         {{"a.scr", 1, "picture 'BAD.PCX' cannot be shown: no PCX picture, or damaged"}}},
        {"PictureListEntryUnreadable", {{"kalder.cfg", "BAD.GIF\r\n"}, {"BAD.GIF", "GIF89a"}},
         {{"kalder.cfg", 1, "picture 'BAD.GIF' cannot be shown: no GIF picture"}}},
        {"FontMissing", {{"a.scr", "ti10 10 NOFONT\r\nhello\r\n"}},
         {{"a.scr", 1, "font 'NOFONT': file 'NOFONT.KGL' not found: the text is drawn in the built-in font"}}},
        {"FontTooShort", {{"a.scr", "O1\r\nte10 10 SHORT\r\nhello\r\n~\r\n"}, {"SHORT.KGL", "xx"}},
         {{"a.scr", 2, "file 'SHORT.KGL' is no font (too short)"}}},
        {"AnswerFontMissing", {{"a.scr", "Yi10 10 5 CAT\r\nNOFONT\r\nSTOP\r\n"}}, {{"a.scr", 2, "font 'NOFONT'"}}},
        {"LiveTextMissing", {{"a.scr", "tv0 0 100 100 DEFAULT\r\n10 GONE.TXT\r\n"}},
         {{"a.scr", 2, "Live Text file 'GONE.TXT' not found"}}},
        {"NotANumber", {{"a.scr", "C10 x 5\r\n"}}, {{"a.scr", 1, "'C' number 2 'x' is not a number (read as 0)"}}},
        {"NumberMissing", {{"a.scr", "L0 0 10\r\n"}}, {{"a.scr", 1, "'L' needs 4 numbers; number 4 is missing (read as 0)"}}},
        {"BlankAfterTheLetter", {{"a.scr", "C 100 50 20\r\n"}},
         {{"a.scr", 1, "'C' number 1 is empty: a blank stands where it should start"}}},
        {"NumberOfSixCharacters", {{"a.scr", "P123456 5\r\n"}},
         {{"a.scr", 1, "'P' number 1 '123456' keeps only its first five characters (read as 12345)"}}},
        {"NumberOutOfRange", {{"a.scr", "O70000\r\n"}}, {{"a.scr", 1, "'O' number 1 '70000' is out of range (read as 4464)"}}},
        {"TransparencyNotANumber", {{"a.scr", "KC0 0 10 10 20 20 t\r\n"}}, {{"a.scr", 1, "'KC' number 7 't' is not a number"}}},
        {"PathLineNotANumber", {{"a.scr", "KA0 0 10 10 5\r\n20 20\r\n30 x\r\n\r\n"}},
         {{"a.scr", 3, "'KA path' number 2 'x' is not a number"}}},
        {"UnknownLetter", {{"a.scr", "O1\r\nG10 10\r\n"}}, {{"a.scr", 2, "'G' is no command: the line does nothing"}}},
        {"UnknownBlockSubLetter", {{"a.scr", "Kq1 2 3 4 5 6\r\n"}}, {{"a.scr", 1, "'Kq' is no command"}}},
        {"UnknownTextSubLetter", {{"a.scr", "tx10 10 DEFAULT\r\n"}}, {{"a.scr", 1, "'tx' is no command"}}},
        {"UnknownPictureSubLetter", {{"a.scr", "HxPIC.PCX\r\n"}}, {{"a.scr", 1, "'Hx' is no command"}}},
        {"DigitForSubLetter", {{"a.scr", "R10 10 100 100\r\n"}},
         {{"a.scr", 1, "'R' takes a letter before its numbers: '1' is read as that letter"}}},
        {"NoSuchVideoMode", {{"a.scr", "m33\r\n"}}, {{"a.scr", 1, "there is no video mode 33"}}},
        // "mo" takes its code from character 5 only on a longer line.
        {"ShortModeCodeLine", {{"a.scr", "mo12\r\n"}}, {{"a.scr", 1, "'m' number 1 'o12' is not a number (read as 0)"}}},
        {"ProgramNotFound", {{"a.scr", "O1\r\ns NOGAME.EXE -x 3\r\n"}}, {{"a.scr", 2, "program 'NOGAME.EXE' would not be found"}}},
        {"ProgramTextNamesNoProgram", {{"a.scr", "s README.TXT\r\n"}},
         {{"a.scr", 1, "'README.TXT' is no program (.EXE, .COM, .BAT) or picture"}}},
        {"FontProgramNotBesideThePresentation", {{"a.scr", "f hello\r\n"}},
         {{"a.scr", 1, "font program 'lettrex.exe' would not be found"}}},
        {"ScreenNothingLeadsTo", {{"a.scr", "O1\r\n"}, {"orphan.scr", "O2\r\n"}},
         {{"orphan.scr", 1, "nothing leads to this screen"}}},
        {"LineAfterTuneNotCarriedOut", {{"a.scr", "S440 100\r\nS550 100\r\nL0 0 10 10\r\n"}},
         {{"a.scr", 3, "this line ends the tune above it and is not carried out"}}},
        {"TuneOnTheLastLine", {{"a.scr", "O1\r\nS440 100"}}, {{"a.scr", 2, "never played"}}},
        {"TextBlockWithoutTilde", {{"a.scr", "O1\r\nte10 10 DEFAULT\r\none\r\ntwo\r\n"}},
         {{"a.scr", 2, "text block has no line '~'"}}},
        {"LowerCaseKey", {{"a.scr", "yab.scr\r\n"}, {"b.scr", "O1\r\n"}},
         {{"a.scr", 1, "key hotspot 'a' can never be chosen: keys are compared in upper case (write A)"}}},
        {"EmptyHotspotRectangle", {{"a.scr", "j10 10 5 5 b.scr\r\n"}, {"b.scr", "O1\r\n"}},
         {{"a.scr", 1, "hotspot rectangle is empty"}}},
        {"LowerCaseAnswer", {{"a.scr", "Yi10 10 5 cat\r\nDEFAULT\r\nb.scr\r\n"}, {"b.scr", "O1\r\n"}},
         {{"a.scr", 1, "typed answer 'cat' has lower-case letters"}}},
        {"HotspotTargetCutTo12", {{"a.scr", "j0 0 10 10 verylongname.scr\r\n"}, {"verylongname.scr", "O1\r\n"}},
         {{"a.scr", 1, "hotspot target 'verylongname' (cut to 12 characters from 'verylongname.scr') not found"},
          {"verylongname.scr", 1, "nothing leads to this screen"}}},
        {"MoreThan50Hotspots", {{"a.scr", ManyLines("yAb.scr", 51)}, {"b.scr", "O1\r\n"}},
         {{"a.scr", 51, "more than 50 hotspots: the player ignores this one"}}},
        // Lines are counted as the reader finds them, in scrambled files
        // and with Linux line ends too.
        {"ScrambledFileLines", {{"a.scr", Scrambled(" scrambled\r\nO1\r\nG5\r\n")}},
         {{"a.scr", 3, "'G' is no command"}}},
        {"LinuxLineEnds", {{"a.scr", "O1\nO2\nG5\n"}}, {{"a.scr", 3, "'G' is no command"}}},
        {"FaultInIncludedFile", {{"a.scr", "O1\r\nI b.scr\r\n"}, {"b.scr", "O1\r\nO2\r\nL1 2\r\n"}},
         {{"b.scr", 3, "'L' needs 4 numbers; number 3 is missing"}, {"b.scr", 3, "number 4 is missing"}}},
        {"FaultOfScreenOutsideTheList", {{"a.scr", "j0 0 9 9 b.scr\r\n"}, {"b.scr", "J c.scr\r\n"}},
         {{"b.scr", 1, "jump target 'c.scr' not found"}}},
    };
    return cases;
}

// These cases guard against false alarms: each comes close to a fault of the other table. Names in
// another case are found, STOP needs no file, and the file "goto" is no orphan because the fixture
// passes that name to the walk as the index.
const std::vector<CheckCase>& SoundCases() {
    // The key literals are split after "\x1e" and "\x1f" because the b of "b.scr" is a hexadecimal
    // digit and would be taken into the escape. In TextLinesAreNotCommands, G1 and G2 stay
    // unreported because Q skips the two lines after it. The font of PictureAndFont is 194 + 96 =
    // 290 bytes long, against the two bytes of the font that is too short.
    static const std::vector<CheckCase> cases = {
        {"IncludeWithTrailingBlank", {{"a.scr", "I b.scr  \r\n"}, {"b.scr", "O1\r\n"}}, {}},
        {"TargetInAnotherCase", {{"a.scr", "J B.SCR\r\n"}, {"b.scr", "O1\r\n"}}, {}},
        {"StopAsTarget", {{"a.scr", "j0 0 9 9 STOP\r\nySSTOP\r\n"}}, {}},
        {"EnterAndEscKeys", {{"a.scr", "y\x1e" "b.scr\r\ny\x1f" "b.scr\r\n"}, {"b.scr", "O1\r\n"}}, {}},
        {"BlockWithoutTransparency", {{"a.scr", "KC0 0 10 10 20 20\r\nKF0 0 10 10\r\n"}}, {}},
        {"WipeSwitchesWithoutDelay", {{"a.scr", "wv\r\nwf\r\nww5\r\nwe10 0 0 100 50\r\n"}}, {}},
        {"VideoModes", {{"a.scr", "mode6\r\nm18\r\nm40\r\nmode12\r\n"}}, {}},
        {"HexadecimalPattern", {{"a.scr", "d0 0 100 0 $F0F0\r\n"}}, {}},
        {"TuneEndedByEmptyLine", {{"a.scr", "S440 100\r\nS0 100\r\n\r\nO1\r\n"}}, {}},
        {"TextLinesAreNotCommands", {{"a.scr", "ti10 10 DEFAULT\r\nGreetings\r\nte0 0 DEFAULT\r\nXYZ\r\n~\r\nQ\r\nG1\r\nG2\r\n"}}, {}},
        {"PictureAndFont",
         {{"a.scr", "H PIC.PCX 5 5\r\nti10 10 FONT\r\nhello\r\n"},
          {"pic.pcx", ReadFixture("pictures/pcx8_pillow.pcx")},
          {"font.kgl", std::string(2 + 96 * 2, '\x01') + std::string(96, '\0')}},
         {}},
        {"PictureEntryAndGotoIndex",
         {{"kalder.cfg", "a.scr\r\nPIC.PCX\r\n"}, {"a.scr", "O1\r\n"}, {"pic.pcx", ReadFixture("pictures/pcx8_pillow.pcx")},
          {"goto", "O1\r\n"}},
         {}},
    };
    return cases;
}

// The folder fixture is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CheckTable : public PresentationFolder, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTable, FindsExactlyTheFaults) {
    const CheckCase& c = GetParam();
    // Written only when the case has no list of its own. The walk is called without an argument,
    // and this is the list it then reads.
    if (!c.files.count("kalder.cfg")) Write({{"kalder.cfg", "a.scr\r\n"}});
    Write(c.files);
    const PresentationFacts facts = Walk();
    // This has to stop the test: the loop below indexes both lists by the same i, and a shorter
    // list of findings would be read past its end.
    ASSERT_EQ(facts.findings.size(), c.findings.size()) << Describe(facts);
    for (size_t i = 0; i < c.findings.size(); ++i) {
        const Finding& f = facts.findings[i];
        EXPECT_EQ(f.file, c.findings[i].file) << Describe(facts);
        EXPECT_EQ(f.line, c.findings[i].line) << Describe(facts);
        // A part of the message is enough, so a case can leave out wording it does not care about,
        // such as all that follows "font 'NOFONT'".
        EXPECT_NE(f.message.find(c.findings[i].text), std::string::npos) << Describe(facts);
    }
}

// gtest makes the name part of the test name, so it must be unique within its table and hold just
// letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; }

// The prefix keeps the two tables apart, as in
// Broken/CheckTable.FindsExactlyTheFaults/JumpTargetMissing.
INSTANTIATE_TEST_SUITE_P(Broken, CheckTable, ::testing::ValuesIn(BrokenCases()), CaseName);
// With no findings expected, the comparison of the counts is the whole check and the loop does not
// run.
INSTANTIATE_TEST_SUITE_P(Sound, CheckTable, ::testing::ValuesIn(SoundCases()), CaseName);

}  // namespace
