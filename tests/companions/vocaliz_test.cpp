// vocaliz: the text it hands the speech library for its words, the
// samples it collects, a library that cannot start, a missing library, and
// the real library where it is installed.
#include <gtest/gtest.h>

#include <algorithm>

#include "companions/vocaliz/speech.h"

namespace {

// A stand-in for the speech library that records each call and answers
// with a few samples through the callback, as the library does.
struct Recorder {
    int initializeOutput = -1;
    int initializeOptions = -1;
    int synths = 0;
    std::string text;
    size_t size = 0;
    int positionType = -1;
    unsigned flags = 0;
    bool synchronized = false;
    bool terminated = false;
    SpeechCallback callback = nullptr;
    int rate = 16000;
};
Recorder gRecorder;

SpeechLibrary RecordingLibrary() {
    SpeechLibrary library;
    library.initialize = [](int output, int, const char*, int options) {
        gRecorder.initializeOutput = output;
        gRecorder.initializeOptions = options;
        return gRecorder.rate;
    };
    library.setSynthCallback = [](SpeechCallback callback) { gRecorder.callback = callback; };
    library.synth = [](const void* text, size_t size, unsigned, int positionType, unsigned, unsigned flags,
                       unsigned*, void*) {
        ++gRecorder.synths;
        gRecorder.text = static_cast<const char*>(text);
        gRecorder.size = size;
        gRecorder.positionType = positionType;
        gRecorder.flags = flags;
        short first[] = {100, -200, 300};
        short second[] = {-400};
        if (gRecorder.callback) {
            gRecorder.callback(first, 3, nullptr);
            gRecorder.callback(nullptr, 0, nullptr);  // the end of the sound, as the library says it
            gRecorder.callback(second, 1, nullptr);
        }
        return 0;
    };
    library.synchronize = [] {
        gRecorder.synchronized = true;
        return 0;
    };
    library.terminate = [] {
        gRecorder.terminated = true;
        return 0;
    };
    return library;
}

TEST(Vocaliz, HandsTheLibraryTheWordsAsOneUtf8Text) {
    const struct {
        std::vector<std::string> words;
        std::string text;
    } cases[] = {
        {{"HELLO", "THERE"}, "HELLO THERE"},
        {{"Welcome!"}, "Welcome!"},
        // Code page 437 from the screen file: u umlaut, sharp s.
        {{"Gr\x81\xE1" "e"}, "Gr\xC3\xBC\xC3\x9F" "e"},
        // Quotes and shell characters are only text: there is no shell.
        {{"\"a;b\"", "$HOME", "|x"}, "\"a;b\" $HOME |x"},
    };
    for (const auto& c : cases) {
        gRecorder = Recorder{};
        EXPECT_EQ(SpeakWordsWith(c.words, RecordingLibrary(), true), 0);
        EXPECT_EQ(gRecorder.synths, 1);
        EXPECT_EQ(gRecorder.text, c.text);
        EXPECT_EQ(gRecorder.size, c.text.size() + 1);  // with its terminating zero
        EXPECT_EQ(gRecorder.positionType, 1);          // positions count characters
        EXPECT_EQ(gRecorder.flags, 1u);                // UTF-8
        EXPECT_EQ(gRecorder.initializeOutput, 2);      // synchronous, into the callback
        // The library must report missing voice data, not end the program.
        EXPECT_TRUE(gRecorder.initializeOptions & 0x8000);
        EXPECT_TRUE(gRecorder.synchronized);
        EXPECT_TRUE(gRecorder.terminated);
    }
}

TEST(Vocaliz, NothingToSayCallsNothing) {
    gRecorder = Recorder{};
    EXPECT_EQ(SpeakWordsWith({}, RecordingLibrary(), true), 0);
    EXPECT_EQ(gRecorder.synths, 0);
    EXPECT_EQ(gRecorder.initializeOutput, -1);
}

TEST(Vocaliz, CollectsTheLibrarysSamplesAtItsRate) {
    gRecorder = Recorder{};
    gRecorder.rate = 22050;
    Sound sound;
    std::string error;
    ASSERT_TRUE(Synthesize(RecordingLibrary(), "hi", sound, error)) << error;
    const SoundRun expected{.rate = 22050, .channels = 1, .samples = {100, -200, 300, -400}};
    EXPECT_EQ(sound.runs, std::vector<SoundRun>{expected});
}

TEST(Vocaliz, ALibraryThatCannotStartGivesNoSpeech) {
    gRecorder = Recorder{};
    gRecorder.rate = -1;  // what the library answers without its voice data
    Sound sound;
    std::string error;
    EXPECT_FALSE(Synthesize(RecordingLibrary(), "hi", sound, error));
    EXPECT_NE(error.find("espeak-ng-data"), std::string::npos) << error;
    EXPECT_EQ(gRecorder.synths, 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(SpeakWordsWith({"hi"}, RecordingLibrary(), true), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("vocaliz: no speech: ", 0), 0u);
}

// Without the library: one line on standard error and status 1, at once.
TEST(Vocaliz, AMissingLibraryEndsItWithALine) {
    SpeechLibrary library;
    std::string error;
    EXPECT_FALSE(LoadSpeechLibrary("libkalder-no-such-speech.so.1", library, error));
    EXPECT_NE(error.find("libkalder-no-such-speech.so.1"), std::string::npos) << error;
    EXPECT_EQ(library.synth, nullptr);

    testing::internal::CaptureStderr();
    EXPECT_EQ(SpeakWords({"HELLO"}, "libkalder-no-such-speech.so.1", true), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("vocaliz: no speech: ", 0), 0u) << err;
    EXPECT_NE(err.find("libespeak-ng1"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);

    // A library that is there but is not the speech library.
    EXPECT_FALSE(LoadSpeechLibrary("libm.so.6", library, error));
    EXPECT_EQ(error, "the speech library has no espeak_Initialize");
}

// Where the library is installed, the words become speech.
TEST(Vocaliz, TheInstalledLibrarySpeaks) {
    SpeechLibrary library;
    std::string error;
    if (!LoadSpeechLibrary(kSpeechLibraryFile, library, error)) GTEST_SKIP() << "no speech library: " << error;
    Sound sound;
    ASSERT_TRUE(Synthesize(library, SpokenText({"Hello", "there"}), sound, error)) << error;
    ASSERT_EQ(sound.runs.size(), 1u);
    EXPECT_GT(sound.runs[0].rate, 0u);
    // Some tenths of a second of sound, and not silence.
    EXPECT_GT(sound.DurationMs(), 200u);
    EXPECT_LT(sound.DurationMs(), 5000u);
    int16_t loudest = 0;
    for (int16_t s : sound.runs[0].samples) loudest = std::max<int16_t>(loudest, static_cast<int16_t>(s < 0 ? -(s + 1) : s));
    EXPECT_GT(loudest, 1000);
}

}  // namespace
