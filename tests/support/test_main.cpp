// The main of every test binary: GoogleTest, with a fresh test host attached
// before each test.
#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

class AttachHostBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { AttachTestHost(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new AttachHostBeforeEachTest);
    return RUN_ALL_TESTS();
}
