// The voice file decoder: each block kind decoded to exact samples, files
// cut short or with lying lengths, and files it refuses. Every decode reads
// from a buffer of exactly the file's size, so a read past the data is
// caught by the address sanitizer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "companions/sound/voc_reader.h"
#include "companions/voc_bytes.h"

namespace {

using namespace voc;

// What one call to the decoder gave back. The error text is of use only when ok is false, and the
// refusal tests also check that sound has no runs in that case.
struct Decoded {
    bool ok = false;
    Sound sound;
    std::string error;
};

// Copies the file into a heap block with no spare byte after it, then decodes from there. A
// std::string keeps a terminating zero past its end, which would let a read of one byte too many
// go unnoticed. The block is freed on return, so the tests compare samples that have to outlive
// the input.
Decoded Decode(const std::string& file) {
    // For an empty file this is an array of length zero: the pointer is not null, but reading even
    // one byte through it is an error the sanitizer can report.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[file.size()]);
    std::copy(file.begin(), file.end(), exact.get());
    Decoded d;
    d.ok = DecodeVoc(exact.get(), file.size(), d.sound, d.error);
    return d;
}

// An expected run of sound. The samples are interleaved for stereo, so four values in two channels
// are two frames. silentFrames keeps its default.
SoundRun Samples(uint32_t rate, uint8_t channels, std::vector<int16_t> samples) {
    return SoundRun{.rate = rate, .channels = channels, .samples = std::move(samples)};
}
// An expected run of silence. Only the rate and the frame count are set; channels and samples keep
// their defaults.
SoundRun Quiet(uint32_t rate, uint32_t frames) { return SoundRun{.rate = rate, .silentFrames = frames}; }

// 8-bit samples chosen so that a wrong bias, a swapped byte or a lost
// sample shows: 80h is the middle, FFh the top, 00h the bottom.
const std::string k8Bit = Bytes({0x80, 0xFF, 0x00, 0x81, 0x7F});
// Each byte becomes (byte - 128) * 256: FFh gives 127 * 256 = 32512, 00h gives -128 * 256 =
// -32768, and 7Fh gives -256.
const std::vector<int16_t> k8BitDecoded = {0, 32512, -32768, 256, -256};

TEST(VocReader, DecodesEachBlockKindToExactSamples) {
    // The expected rates come from the time constants, with fractions dropped. A one-byte constant
    // gives 1000000 / (256 - c): 156 gives 10000 Hz, 131 gives 8000 and 0 gives 3906. An extended
    // block's constant gives 256000000 / (65536 - c), divided by the channels: 59731 in stereo is
    // 256000000 / 5805 / 2 = 22049 Hz, and 42326 in mono is 11029.
    const struct {
        const char* what;
        std::string blocks;
        std::vector<SoundRun> runs;
    } cases[] = {
        {"sound data: time constant 156 is 10 000 Hz", SoundData(156, 0, k8Bit) + Terminator(),
         {Samples(10000, 1, k8BitDecoded)}},
        {"the lowest time constant", SoundData(0, 0, Bytes({0x90})), {Samples(3906, 1, {0x1000})}},
        {"the highest time constant", SoundData(255, 0, Bytes({0x70})), {Samples(1000000, 1, {-0x1000})}},
        {"a continuation goes on in the same run",
         SoundData(131, 0, Bytes({0x80, 0x81})) + Continuation(Bytes({0x82})) + Terminator(),
         {Samples(8000, 1, {0, 256, 512})}},
        {"silence: the length is one less than the frames", Silence(99, 131), {Quiet(8000, 100)}},
        {"silence between sound; the continuation after it starts a new run",
         SoundData(131, 0, Bytes({0x81})) + Silence(0, 131) + Continuation(Bytes({0x7F})),
         {Samples(8000, 1, {256}), Quiet(8000, 1), Samples(8000, 1, {-256})}},
        {"extended: stereo at 22 050 Hz overrides the block's own constant",
         Extended(59731, 0, 1) + SoundData(0, 0, Bytes({0x80, 0xFF, 0x00, 0x81})),
         {Samples(22049, 2, {0, 32512, -32768, 256})}},
        {"extended: mono at 11 025 Hz", Extended(42326, 0, 0) + SoundData(0, 0, Bytes({0x81})),
         {Samples(11029, 1, {256})}},
        {"extended counts for the next sound block only",
         Extended(59731, 0, 1) + SoundData(0, 0, Bytes({0x80, 0x80})) + SoundData(156, 0, Bytes({0x81})),
         {Samples(22049, 2, {0, 0}), Samples(10000, 1, {256})}},
        {"a continuation keeps the extended block's stereo",
         Extended(59731, 0, 1) + SoundData(0, 0, Bytes({0x80, 0x81})) + Continuation(Bytes({0x82, 0x83})),
         {Samples(22049, 2, {0, 256, 512, 768})}},
        {"new sound data, 16-bit little-endian", NewSoundData(44100, 16, 1, 4, Bytes({0x34, 0x12, 0xFF, 0xFF, 0x00, 0x80})),
         {Samples(44100, 1, {0x1234, -1, -32768})}},
        {"new sound data, 8-bit stereo at an odd rate", NewSoundData(12345, 8, 2, 0, Bytes({0x80, 0xFF})),
         {Samples(12345, 2, {0, 32512})}},
        {"a continuation of 16-bit data", NewSoundData(8000, 16, 1, 4, Bytes({1, 0})) + Continuation(Bytes({2, 0})),
         {Samples(8000, 1, {1, 2})}},
        {"markers, texts and repeats are passed over",
         Block(4, U16(7)) + Block(5, "hello\0") + Block(6, U16(3)) + SoundData(156, 0, Bytes({0x81})) + Block(7, "") +
             Block(42, "unknown"),
         {Samples(10000, 1, {256})}},
        {"the terminator ends the sound", SoundData(156, 0, Bytes({0x81})) + Terminator() + SoundData(156, 0, Bytes({0x82})),
         {Samples(10000, 1, {256})}},
        {"a continuation without sound data before it is passed over",
         Continuation(Bytes({0x90})) + SoundData(156, 0, Bytes({0x81})), {Samples(10000, 1, {256})}},
        {"a sound block too short for its header holds nothing", Block(1, Bytes({156})) + Silence(1, 131),
         {Quiet(8000, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table lists blocks only; the default header puts the first of them at byte 26, right
        // behind itself.
        const Decoded d = Decode(Header() + c.blocks);
        // A failed ASSERT leaves the whole test, so later cases do not run; the trace above names
        // the case that stopped it.
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.sound.runs, c.runs);
    }
}

TEST(VocReader, TheHeaderSaysWhereTheFirstBlockIs) {
    // Bytes 26 to 39 are zeros here, and a zero where a block type belongs is a terminator. A
    // decoder that ignored the offset and began at 26 would therefore find no sound at all.
    const Decoded d = Decode(Header(40) + SoundData(156, 0, Bytes({0x81})));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.sound.runs, std::vector<SoundRun>{Samples(10000, 1, {256})});
}

// A file cut short plays as far as it goes: a block whose length says more
// than the file holds gives what is there, in whole frames.
TEST(VocReader, ATruncatedFilePlaysWhatItHolds) {
    // The length field counts the two bytes before the samples as well, so 1002 stands for 1000
    // samples, of which three are there. Leftovers smaller than a frame are dropped: three stereo
    // bytes give one frame of two samples, and the 16-bit bytes 5, 0, 6 give the single sample 5.
    // A silence block without its full three bytes adds no run.
    const struct {
        const char* what;
        std::string file;
        std::vector<SoundRun> runs;
    } cases[] = {
        {"a length of 1000 over three bytes", Header() + Block(1, Bytes({156, 0, 0x81, 0x82, 0x83}), 1002),
         {Samples(10000, 1, {256, 512, 768})}},
        {"a length of 16 MB", Header() + Block(1, Bytes({156, 0, 0x81}), 0xFFFFFF), {Samples(10000, 1, {256})}},
        {"a stereo frame cut in half",
         Header() + Extended(59731, 0, 1) + Block(1, Bytes({0, 0, 0x81, 0x82, 0x83}), 100),
         {Samples(22049, 2, {256, 512})}},
        {"a 16-bit sample cut in half", Header() + NewSoundData(8000, 16, 1, 4, Bytes({5, 0, 6})),
         {Samples(8000, 1, {5})}},
        {"the next block's header cut short", Header() + SoundData(156, 0, Bytes({0x81})) + Bytes({1, 10, 0}),
         {Samples(10000, 1, {256})}},
        {"a silence block cut short", Header() + SoundData(156, 0, Bytes({0x81})) + Bytes({3, 3, 0, 0, 99}),
         {Samples(10000, 1, {256})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = Decode(c.file);
        ASSERT_TRUE(d.ok) << d.error;
        EXPECT_EQ(d.sound.runs, c.runs);
    }
}

// True when `part` is what the first bytes of the file that gave `whole`
// decode to: the same runs, the last one possibly shorter.
bool IsPrefixOf(const Sound& part, const Sound& whole) {
    // This check also keeps whole.runs[i] within bounds in the loop below.
    if (part.runs.size() > whole.runs.size()) return false;
    for (size_t i = 0; i < part.runs.size(); ++i) {
        const SoundRun& p = part.runs[i];
        const SoundRun& w = whole.runs[i];
        // Only the run in which the cut fell may be shorter; the ones before it were complete and
        // must match in full.
        const bool last = i + 1 == part.runs.size();
        // Rate and channels must agree even in a shortened run, since a cut may take samples away
        // but never change how the rest is played.
        if (p.rate != w.rate || p.channels != w.channels) return false;
        if (!last && p != w) return false;
        // This has to come before std::equal, which is given no end for the second range and reads
        // as many samples from w as p holds.
        if (p.silentFrames > w.silentFrames || p.samples.size() > w.samples.size()) return false;
        if (!std::equal(p.samples.begin(), p.samples.end(), w.samples.begin())) return false;
    }
    return true;
}

// Every cut of a file holding every block kind decodes (or is refused)
// without a read past its end, and what decodes is the start of the whole.
TEST(VocReader, EveryCutOfAFileDecodesToTheStartOfTheWhole) {
    // Decodes to four runs: the first sound with its continuation (5 + 2 = 7 samples), 10 frames
    // of silence, three stereo frames at 22049 Hz, and two 16-bit stereo frames at 8000 Hz. The
    // text block between them adds no run.
    const std::string file = Header() + SoundData(156, 0, k8Bit) + Continuation(Bytes({0x10, 0x20})) +
                             Silence(9, 131) + Block(5, "note\0") + Extended(59731, 0, 1) +
                             SoundData(0, 0, Bytes({1, 2, 3, 4, 5, 6})) + NewSoundData(8000, 16, 2, 4, Bytes({1, 0, 2, 0, 3, 0, 4, 0})) +
                             Terminator();
    const Decoded whole = Decode(file);
    ASSERT_TRUE(whole.ok) << whole.error;
    // Guards the comparison below: if the full file lost a run, the cuts could lose it too and
    // still pass as prefixes.
    ASSERT_EQ(whole.sound.runs.size(), 4u);
    for (size_t n = 0; n < file.size(); ++n) {
        const Decoded part = Decode(file.substr(0, n));
        // Below 26 bytes the header itself is incomplete, so refusal is required. From 26 on it is
        // merely allowed: the first sample is byte 32, so cuts of up to 32 bytes still hold no
        // sound.
        if (n < 26) {
            EXPECT_FALSE(part.ok) << n;
        }
        if (!part.ok) {
            // A refusal must not leave half a sound behind in the output.
            EXPECT_TRUE(part.sound.runs.empty()) << n;
            continue;
        }
        EXPECT_TRUE(IsPrefixOf(part.sound, whole.sound)) << "cut at " << n;
    }
}

TEST(VocReader, RefusesWhatItCannotPlay) {
    // The messages are compared in full, so the numbers in them are checked too. The extended
    // constant 65535 gives 256000000 / (65536 - 65535) = 256000000 Hz. The check word 1129h,
    // written by hand where the offset is altered, is what Header() computes for version 010Ah:
    // FEF5h + 1234h, kept to 16 bits.
    const struct {
        const char* what;
        std::string file;
        const char* error;
    } cases[] = {
        {"an empty file", "", "not a voice file"},
        {"another signature", "Creative Voice Fil\x1A\x1A" + Header().substr(20) + SoundData(156, 0, "\x81"),
         "not a voice file"},
        {"the signature alone", Header().substr(0, 20), "the header is cut short"},
        {"the first block past the end", Header().substr(0, 20) + U16(500) + U16(0x010A) + U16(0x1129) +
                                             SoundData(156, 0, "\x81"),
         "the header puts the first block at 500, outside the file"},
        {"the first block inside the header", Header().substr(0, 20) + U16(10) + U16(0x010A) + U16(0x1129) +
                                                  SoundData(156, 0, "\x81"),
         "the header puts the first block at 10, outside the file"},
        {"no blocks", Header(), "no sound in the file"},
        {"only a terminator", Header() + Terminator() + SoundData(156, 0, "\x81"), "no sound in the file"},
        {"only markers", Header() + Block(4, U16(1)), "no sound in the file"},
        {"4-bit ADPCM", Header() + SoundData(156, 1, "\x12\x34"), "sound packed as kind 1 is not played"},
        {"ADPCM by the extended block", Header() + Extended(59731, 3, 0) + SoundData(156, 0, "\x12"),
         "sound packed as kind 3 is not played"},
        {"an extended rate of 256 MHz", Header() + Extended(65535, 0, 0) + SoundData(156, 0, "\x81"),
         "sample rate 256000000 Hz out of range"},
        {"new sound data in A-law", Header() + NewSoundData(8000, 8, 1, 6, "\x81"),
         "sound of codec 6 with 8 bits is not played"},
        {"new sound data with 16 bits said as 8", Header() + NewSoundData(8000, 8, 1, 4, "\x81\x00"),
         "sound of codec 4 with 8 bits is not played"},
        {"new sound data in three channels", Header() + NewSoundData(8000, 8, 3, 0, "\x81\x81\x81"),
         "3 channels are not played"},
        {"new sound data at 0 Hz", Header() + NewSoundData(0, 8, 1, 0, "\x81"), "sample rate 0 Hz out of range"},
        {"new sound data at 2 MHz", Header() + NewSoundData(2000000, 8, 1, 0, "\x81"),
         "sample rate 2000000 Hz out of range"},
        {"good sound, then a block that cannot play", Header() + SoundData(156, 0, "\x81") + SoundData(156, 2, "\x81"),
         "sound packed as kind 2 is not played"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded d = Decode(c.file);
        EXPECT_FALSE(d.ok);
        EXPECT_EQ(d.error, c.error);
        // Matters most for the last case, where a good block was decoded before the bad one: its
        // run must not be handed out along with the error.
        EXPECT_TRUE(d.sound.runs.empty());
    }
}

// Silence is cheap to write and long to play: a file of silence blocks is
// cut at the limit instead of playing for days.
TEST(VocReader, PlayingTimeIsCappedWhateverTheFileSays) {
    std::string file = Header();
    // The division rounds down, losing less than one block, so ten more put the silence over the
    // limit by more than nine blocks whatever the limit's value is.
    const uint64_t blocks = kMaxVocFrames / 65536 + 10;
    // Each block takes 7 bytes and stands for 65535 + 1 = 65536 frames, about 8.2 s at 8000 Hz.
    // All have the same rate, and the run count at the end expects them joined into one run.
    for (uint64_t k = 0; k < blocks; ++k) file += Silence(65535, 131);
    file += SoundData(131, 0, std::string(100, '\x81'));
    const Decoded d = Decode(file);
    ASSERT_TRUE(d.ok) << d.error;
    uint64_t frames = 0;
    for (const SoundRun& run : d.sound.runs) frames += run.Frames();
    // The total must meet the limit exactly, so a block that crosses it is shortened rather than
    // kept whole or dropped.
    EXPECT_EQ(frames, kMaxVocFrames);
    // One run of silence; the sound after the limit is not decoded.
    EXPECT_EQ(d.sound.runs.size(), 1u);
}

TEST(VocReader, TellsVoiceFilesByTheirSignature) {
    const std::string header = Header();
    const auto* bytes = reinterpret_cast<const uint8_t*>(header.data());
    EXPECT_TRUE(IsVocFile(bytes, header.size()));
    // The signature is 20 bytes, 19 characters of text and 1Ah, and is enough by itself; the rest
    // of the header is not needed to tell the format.
    EXPECT_TRUE(IsVocFile(bytes, 20));
    // One byte short must be answered with no, even though the bytes that are there all match.
    EXPECT_FALSE(IsVocFile(bytes, 19));
    const std::string wav = "RIFF\x24\0\0\0WAVEfmt ";
    EXPECT_FALSE(IsVocFile(reinterpret_cast<const uint8_t*>(wav.data()), wav.size()));
}

}  // namespace

namespace {

// The demo's chime, as examples/demo/make_sounds.py writes it: two notes
// at 11 025 Hz (an extended block gives the rate) with a pause between
// them, the second note's tail in a continuation block.
TEST(VocReader, TheDemosChimeDecodes) {
    // Binary mode keeps the bytes as they are on every platform. If the file cannot be opened, the
    // string below stays empty and the decoder's refusal fails the test.
    std::ifstream in(std::string(KALDER_SOURCE_DIR) + "/examples/demo/CHIME.VOC", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Decoded d = Decode(file);
    ASSERT_TRUE(d.ok) << d.error;
    // An ASSERT, because the lines below index runs 0 to 2.
    ASSERT_EQ(d.sound.runs.size(), 3u);
    // A one-byte constant cannot give this rate: its nearest steps are 1000000 / 91 = 10989 and
    // 1000000 / 90 = 11111 Hz.
    EXPECT_EQ(d.sound.runs[0].rate, 11025u);
    EXPECT_EQ(d.sound.runs[0].samples.size(), 1984u);
    // The pause has the one-byte constant's rate, 1000000 / 90 = 11111 Hz, so its 441 frames last
    // about 40 ms.
    EXPECT_EQ(d.sound.runs[1], Quiet(11111, 441));
    EXPECT_EQ(d.sound.runs[2].rate, 11025u);
    // Counts the tail as well: the continuation is joined to the second note's run instead of
    // starting a fourth.
    EXPECT_EQ(d.sound.runs[2].samples.size(), 2425u);
    // At one byte a sample the two notes take 1984 + 2425 = 4409 bytes; stored in 16 bits they
    // would take 8818 and exceed this bound.
    EXPECT_LT(file.size(), 8000u);
}

}  // namespace
