// The checker takes the same lines for commands as the interpreter: a jump
// line placed where a command reads its own lines is neither carried out
// by the player nor reported by the checker, and one placed after them is
// both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/presentation_walk.h"
#include "engine/engine_state.h"
#include "engine/screen.h"
#include "authoring_fixture.h"

namespace {

struct AgreementCase {
    const char* name;
    std::string screen;
    bool jumps;  // the line "J gone.scr" is carried out
};

void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

const std::string kJump = "J gone.scr\r\n";

const std::vector<AgreementCase>& Cases() {
    static const std::vector<AgreementCase> cases = {
        {"JumpAlone", kJump, true},
        {"SkippedByQ", "Q\r\n" + kJump + kJump, false},
        {"AfterTheLinesQSkips", "Q\r\nO1\r\nO2\r\n" + kJump, true},
        {"TextLineOfTi", "ti10 10 DEFAULT\r\n" + kJump, false},
        {"TextLineOfTl", "tl10 10 DEFAULT\r\n" + kJump, false},
        {"TextBlock", "te10 10 DEFAULT\r\n" + kJump + kJump + "~\r\n", false},
        {"AfterTheTextBlock", "te10 10 DEFAULT\r\nline\r\n~\r\n" + kJump, true},
        {"LiveTextLine", "tv0 0 200 100 DEFAULT\r\n" + kJump, false},
        {"TypedAnswerLines", "Yi100 100 5 CAT\r\n" + kJump + kJump, false},
        {"AnimationPath", "KA0 0 10 10 0\r\n20 20\r\n" + kJump + "\r\n", false},
        {"AfterTheAnimationPath", "KA0 0 10 10 0\r\n20 20\r\n\r\n" + kJump, true},
        {"EndOfATune", "S440 10\r\nS660 10\r\n" + kJump, false},
        {"AfterATuneAndAnEmptyLine", "S440 10\r\n\r\n" + kJump, true},
        {"UnknownTextCommand", "tq10 10 DEFAULT\r\n" + kJump, true},
    };
    return cases;
}

class CheckAgreement : public PresentationFolder, public ::testing::WithParamInterface<AgreementCase> {};

bool ReportsTheJump(const PresentationFacts& facts) {
    for (const Finding& f : facts.findings) {
        if (f.message.find("jump target 'gone.scr'") != std::string::npos) return true;
    }
    return false;
}

TEST_P(CheckAgreement, SameLinesAreCommands) {
    Write({{"kalder.cfg", "a.scr\r\n"}, {"a.scr", GetParam().screen}});
    const bool reported = ReportsTheJump(Walk());

    StartQuietPlayer(host_);
    host_.StartScreen();
    Engine().ScreenFileName = "a.scr";
    RunScreen("");
    const bool carriedOut = Engine().JumpRequested;

    EXPECT_EQ(carriedOut, GetParam().jumps);
    EXPECT_EQ(reported, carriedOut);
}

INSTANTIATE_TEST_SUITE_P(Lines, CheckAgreement, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

}  // namespace
