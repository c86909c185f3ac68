/*
 * Creates a uniquely named folder, reads and writes files in it, and deletes it with the object.
 */
#include "temp_dir.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

TempDir::TempDir() {
    std::string base = std::filesystem::temp_directory_path().string() + "/kalder-test-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable copy with its own terminating
    // null.
    std::vector<char> name(base.begin(), base.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path_ = name.data();
    EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
}

TempDir::~TempDir() {
    // Empty when the folder could not be created; there is nothing to remove then.
    if (path_.empty()) return;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
    std::ofstream out(File(name), std::ios::binary);
    out << content;
    EXPECT_TRUE(out.good()) << "cannot write " << File(name);
}

std::string TempDir::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
