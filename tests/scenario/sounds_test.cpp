// Sound files and speech through the player: a headless run starts the
// companions beside it with the command lines the screen gives, and they
// open no sound device.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <filesystem>

#include "companions/voc_bytes.h"
#include "scenario/player_scenario.h"

namespace {

bool SpeechLibraryInstalled() {
    void* library = dlopen("libespeak-ng.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (library) dlclose(library);
    return library != nullptr;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(Sounds, AHeadlessRunPlaysSoundsAndSpeechWithoutADevice) {
    TempDir dir;
    using namespace voc;
    dir.Write("bell.voc", Header() + SoundData(131, 0, std::string(800, '\xC0')) + Terminator());
    dir.Write("a.scr", "v BELL /x\r\nv NOPE\r\ni Hello from the screen\r\n" + FillScreen(2));
    // A device that writes what it plays to a file: nothing may reach it.
    RunResult r = RunPlayer(dir, "snap done.png\nkey x\n", {"a.scr"}, {},
                            {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + dir.File("played.raw")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(IndexAt(Snapshot(dir, "done.png"), 320, 100), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("played.raw")));
    // vplay was started for both lines: it found the bell without a word
    // and said that NOPE (nor NOPE.VOC) is not there.
    EXPECT_EQ(Count(r.err, "vplay: "), 1u) << r.err;
    EXPECT_EQ(Count(r.err, "vplay: NOPE: No such file or directory\n"), 1u) << r.err;
    // vocaliz synthesizes quietly, or says once that there is no speech.
    EXPECT_EQ(Count(r.err, "vocaliz: "), SpeechLibraryInstalled() ? 0u : 1u) << r.err;
}
