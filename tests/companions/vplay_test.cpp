// vplay: its command line, WAV files through SDL's loader, and the program
// as a screen starts it: a missing or broken file ends it at once with
// status 1, a headless run reads the file without opening a sound device,
// and without a sound device it ends at once too.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "companions/audio/wav_loader.h"
#include "companions/voc_bytes.h"
#include "companions/vplay/vplay_command.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace {

using namespace voc;
using Clock = std::chrono::steady_clock;

TEST(VplayCommand, SwitchesAreAcceptedAndTheFirstOtherWordIsTheFile) {
    const struct {
        std::vector<std::string> words;
        bool quiet;
        std::string file;
    } cases[] = {
        {{"/q", "BELL.VOC", "/x"}, true, "BELL.VOC"},
        {{"/Q", "bell"}, true, "bell"},
        {{"BELL.VOC"}, false, "BELL.VOC"},
        {{"/x", "/t:5", "/B8", "A.VOC", "B.VOC"}, false, "A.VOC"},
        {{"/q"}, true, ""},
        {{}, false, ""},
        // Paths are no switches: a second slash or a dot.
        {{"/q", "/home/me/bell.voc"}, true, "/home/me/bell.voc"},
        {{"/bell.voc"}, false, "/bell.voc"},
        {{"/"}, false, "/"},
    };
    for (const auto& c : cases) {
        const VplayCommand command = ParseVplayCommand(c.words);
        EXPECT_EQ(command.quiet, c.quiet) << testing::PrintToString(c.words);
        EXPECT_EQ(command.file, c.file) << testing::PrintToString(c.words);
        EXPECT_FALSE(command.help);
    }
    EXPECT_TRUE(ParseVplayCommand({"--help"}).help);
}

// A WAV file of PCM samples in `bits` (8 or 16) and `channels`.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, const std::string& data) {
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    const std::string format = U16(1) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
    const std::string chunks = "WAVEfmt " + U32(16) + format + "data" + U32(static_cast<uint32_t>(data.size())) + data;
    return "RIFF" + U32(static_cast<uint32_t>(chunks.size())) + chunks;
}

Sound DecodeWavOrFail(const std::string& file, bool& ok, std::string& error) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), exact.get());
    Sound sound;
    ok = DecodeWav(exact.get(), file.size(), sound, error);
    return sound;
}

TEST(WavLoader, DecodesPcmToExactSamples) {
    const struct {
        const char* what;
        std::string file;
        SoundRun run;
    } cases[] = {
        {"16-bit mono", Wav(8000, 1, 16, Bytes({0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80})),
         SoundRun{.rate = 8000, .channels = 1, .samples = {0x1234, -1, -32768}}},
        // SDL converts through floating point: one step of 8 bits is 255.
        {"8-bit stereo", Wav(22050, 2, 8, Bytes({0x80, 0xFF, 0x00, 0x81})),
         SoundRun{.rate = 22050, .channels = 2, .samples = {0, 32511, -32768, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        std::string error;
        const Sound sound = DecodeWavOrFail(c.file, ok, error);
        ASSERT_TRUE(ok) << error;
        ASSERT_EQ(sound.runs.size(), 1u);
        EXPECT_EQ(sound.runs[0].rate, c.run.rate);
        EXPECT_EQ(sound.runs[0].channels, c.run.channels);
        EXPECT_EQ(sound.runs[0].samples, c.run.samples);
    }
}

TEST(WavLoader, RefusesBrokenFiles) {
    const std::string good = Wav(8000, 1, 16, Bytes({1, 0, 2, 0}));
    std::string badFormat = good;
    badFormat[20] = 0x55;  // an unknown encoding
    for (const std::string& file : {std::string("RIFF\x04\0\0\0WAVE", 12), good.substr(0, 30), badFormat,
                                    Wav(8000, 1, 16, "")}) {
        bool ok = true;
        std::string error;
        const Sound sound = DecodeWavOrFail(file, ok, error);
        EXPECT_FALSE(ok) << testing::PrintToString(file);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(sound.runs.empty());
    }
    EXPECT_TRUE(IsWavFile(reinterpret_cast<const uint8_t*>(good.data()), good.size()));
    EXPECT_FALSE(IsWavFile(reinterpret_cast<const uint8_t*>(good.data()), 11));
}

// 0.3 s of a tone at 8000 Hz.
std::string Tone() {
    std::string data;
    for (int k = 0; k < 2400; ++k) data += static_cast<char>(k % 16 < 8 ? 0xC0 : 0x40);
    return Header() + SoundData(131, 0, data) + Terminator();
}

class VplayProgram : public testing::Test {
protected:
    // vplay run in the test's folder with `env` added to its environment.
    RunResult Run(const std::vector<std::string>& args, std::vector<std::string> env = {}) {
        RunOptions options;
        options.workDir = dir_.path();
        options.env = std::move(env);
        options.env.push_back("SDL_DISKAUDIOFILE=" + dir_.File("played.raw"));
        options.timeoutMs = 20000;
        options.unsetEnv = {"KALDER_HEADLESS"};
        return RunProgram(BinPath("vplay"), args, options);
    }
    bool Played() const { return std::filesystem::exists(dir_.File("played.raw")); }

    TempDir dir_;
};

TEST_F(VplayProgram, AMissingOrBrokenFileEndsItAtOnceWithStatusOne) {
    dir_.Write("TEXT.VOC", "just some text\r\n");
    dir_.Write("LIAR.VOC", Header().substr(0, 20) + U16(5000) + U16(0x010A) + U16(0x1129) + SoundData(156, 0, "\x81"));
    dir_.Write("ADPCM.VOC", Header() + SoundData(156, 1, std::string(4000, '\x12')));
    std::filesystem::create_directories(dir_.File("FOLDER.VOC"));
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"/q", "NOPE.VOC"}, "vplay: NOPE.VOC: No such file or directory\n"},
        {{"/q", "NOPE"}, "vplay: NOPE: No such file or directory\n"},
        {{"/q", "TEXT.VOC"}, "vplay: TEXT.VOC: not a sound file (a voice file or a WAV file)\n"},
        {{"/q", "LIAR.VOC"}, "vplay: LIAR.VOC: the header puts the first block at 5000, outside the file\n"},
        {{"/q", "ADPCM.VOC"}, "vplay: ADPCM.VOC: sound packed as kind 1 is not played\n"},
        {{"/q", "FOLDER.VOC"}, "vplay: FOLDER.VOC: not a regular file\n"},
        {{"/q"}, "vplay: no sound file named (try --help)\n"},
    };
    for (const auto& c : cases) {
        // A sound device to play on, so that anything played would show.
        const RunResult r = Run(c.args, {"SDL_AUDIODRIVER=disk"});
        EXPECT_EQ(r.exitCode, 1) << testing::PrintToString(c.args);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(Played()) << testing::PrintToString(c.args);
    }
}

// Started by a headless player, vplay reads the file and opens no device.
TEST_F(VplayProgram, AHeadlessRunOpensNoSoundDevice) {
    dir_.Write("bell.voc", Tone());
    const RunResult r = Run({"/q", "BELL", "/x", "/t:3"}, {"SDL_AUDIODRIVER=disk", "KALDER_HEADLESS=1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(Played());
}

// The sound reaches the device: SDL's disk device writes what it is given
// (44 100 Hz stereo 16-bit, as vplay asks for) to a file, in real time.
TEST_F(VplayProgram, PlaysTheWholeSoundOnTheDevice) {
    dir_.Write("BELL.VOC", Tone());
    const RunResult r = Run({"BELL.VOC"}, {"SDL_AUDIODRIVER=disk"});
    if (r.exitCode == 2) GTEST_SKIP() << "no disk sound device in this SDL: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "vplay: playing BELL.VOC (0.3 s)\n");
    const std::string played = dir_.Read("played.raw");
    // The tone from its first loud sample to its last spans its whole
    // 0.3 s, its end included, at the device's 44 100 frames a second.
    size_t first = 0, last = 0, loud = 0;
    for (size_t i = 0; i + 1 < played.size(); i += 2) {
        const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(played[i]) | played[i + 1] << 8);
        if (sample > 8000 || sample < -8000) {
            if (loud++ == 0) first = i;
            last = i;
        }
    }
    ASSERT_GT(loud, 0u);
    const double seconds = static_cast<double>(last - first) / 4 / 44100;
    EXPECT_GT(seconds, 0.29);
    EXPECT_LT(seconds, 0.31);
}

// No sound device at all: it says so and ends at once, not after the
// sound's length (here 17 s of silence).
TEST_F(VplayProgram, WithoutASoundDeviceItEndsAtOnce) {
    dir_.Write("LONG.VOC", Header() + Silence(65535, 0));
    const Clock::time_point start = Clock::now();
    const RunResult r = Run({"/q", "LONG.VOC"}, {"SDL_AUDIODRIVER=no-such-device"});
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err.rfind("vplay: no sound: ", 0), 0u) << r.err;
}

}  // namespace
