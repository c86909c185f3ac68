/*
 * Checks that FindDosFile turns a DOS-style name into the path of the real file, whatever the case
 * of its letters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "machine/dos_files.h"

namespace fs = std::filesystem;

class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("kalder-dosfiles-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "pics");
        std::ofstream(root_ / "pics" / "sun.pcx") << "x";
        std::ofstream(root_ / "Intro.SCR") << "x";
        old_ = fs::current_path();
        // The names under test are relative, so the whole process moves into the folder.
        fs::current_path(root_);
    }
    void TearDown() override {
        // Leave the folder before deleting it, so that later tests do not start in one that is
        // gone.
        fs::current_path(old_);
        fs::remove_all(root_);
    }
    fs::path root_, old_;
};

TEST_F(DosFiles, FindsNamesWithoutRegardToCase) {
    struct Case { const char* written; const char* found; };
    const Case cases[] = {
        {"Intro.SCR", "Intro.SCR"},          // as written
        {"INTRO.SCR", "Intro.SCR"},
        {"intro.scr", "Intro.SCR"},
        {"PICS\\SUN.PCX", "pics/sun.pcx"},   // DOS separators, every component
        {"pics/SUN.pcx", "pics/sun.pcx"},
        {"missing.scr", "missing.scr"},       // unknown names stay as written
        {"PICS\\none.pcx", "PICS/none.pcx"},
        {"", ""},
    };
    // When the last part is missing, only the separators change: PICS keeps its capitals although
    // pics exists.
    for (const Case& c : cases) EXPECT_EQ(FindDosFile(c.written), c.found) << c.written;
}
