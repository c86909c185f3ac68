// A presentation in a temporary folder, made the current folder, and the
// player's machine on a QuietHost, as --check and --export run it.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <string>

#include "authoring/presentation_walk.h"
#include "authoring/quiet_player.h"
#include "support/temp_dir.h"

class PresentationFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char here[PATH_MAX];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        home_ = here;
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
        StartQuietPlayer(host_);
        host_.StartScreen(false);
    }
    void TearDown() override { ASSERT_EQ(chdir(home_.c_str()), 0); }

    // Names ending in "/" are folders.
    void Write(const std::map<std::string, std::string>& files) {
        for (const auto& [name, content] : files) {
            if (name.back() == '/') {
                ASSERT_EQ(mkdir(dir_.File(name).c_str(), 0755), 0);
            } else {
                dir_.Write(name, content);
            }
        }
    }

    // Walks the presentation of the folder; fails the test when the list
    // cannot be read.
    PresentationFacts Walk(const std::string& argument = "") {
        PresentationFacts facts;
        std::string why;
        EXPECT_TRUE(WalkPresentation(argument, "goto", facts, why)) << why;
        return facts;
    }

    static std::string Describe(const PresentationFacts& facts) {
        std::string all;
        for (const Finding& f : facts.findings) all += f.file + ":" + std::to_string(f.line) + ": " + f.message + "\n";
        return all.empty() ? "(nothing)\n" : all;
    }

    TempDir dir_;
    QuietHost host_;
    std::string home_;
};
