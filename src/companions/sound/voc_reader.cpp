#include "companions/sound/voc_reader.h"

#include <cstring>

#include "companions/sound/byte_reader.h"

namespace {

constexpr char kSignature[] = "Creative Voice File\x1A";
constexpr size_t kSignatureSize = sizeof kSignature - 1;
constexpr size_t kHeaderSize = 26;

enum BlockType : uint8_t {
    kTerminator = 0,
    kSoundData = 1,
    kContinuation = 2,
    kSilence = 3,
    kExtended = 8,
    kNewSoundData = 9,
};

// Packing codes of the sound data blocks.
constexpr uint8_t kPacking8Bit = 0;
constexpr uint16_t kCodec8BitUnsigned = 0;
constexpr uint16_t kCodec16BitSigned = 4;

// How the samples of a sound data block (and its continuations) are laid
// out.
struct SampleFormat {
    uint32_t rate = 0;
    uint8_t channels = 1;
    uint8_t bytesPerSample = 1;  // 1: unsigned 8-bit, 2: signed 16-bit little-endian
};

// What the extended block says about the next sound data block.
struct ExtendedInfo {
    uint32_t rate = 0;
    uint8_t channels = 1;
    uint8_t packing = 0;
};

struct VocDecoder {
    Sound sound;
    std::string error;
    uint64_t frames = 0;           // decoded so far
    bool haveFormat = false;       // a sound data block set `format`
    SampleFormat format;
    bool haveExtended = false;     // an extended block waits for its sound data
    ExtendedInfo extended;

    bool Fail(const std::string& why) {
        error = why;
        return false;
    }
    bool Full() const { return frames >= kMaxVocFrames; }
    uint64_t Room() const { return kMaxVocFrames - frames; }
};

// The rate of an 8-bit time constant: 1 000 000 / (256 - constant).
uint32_t RateOfTimeConstant(uint8_t constant) { return 1000000u / (256u - constant); }

// The rate of the extended block's 16-bit time constant, which counts the
// channels in: 256 000 000 / (channels x (65536 - constant)).
uint32_t RateOfExtendedConstant(uint16_t constant, uint8_t channels) {
    return static_cast<uint32_t>(256000000ull / (channels * (65536ull - constant)));
}

bool RateInRange(uint32_t rate) { return rate >= 1 && rate <= kMaxVocRate; }

// The run that samples of `format` go to: the last one when it has the same
// rate and channels and is not silence, else a new one.
SoundRun& RunFor(Sound& sound, const SampleFormat& format) {
    if (!sound.runs.empty()) {
        SoundRun& last = sound.runs.back();
        if (last.silentFrames == 0 && last.rate == format.rate && last.channels == format.channels) return last;
    }
    sound.runs.push_back(SoundRun{.rate = format.rate, .channels = format.channels});
    return sound.runs.back();
}

// Appends the whole frames of `data` in the current format; a partial frame
// at the end is dropped.
void AppendSamples(VocDecoder& d, ByteReader data) {
    const SampleFormat& f = d.format;
    const size_t frameBytes = size_t{f.bytesPerSample} * f.channels;
    uint64_t count = data.Left() / frameBytes;
    if (count > d.Room()) count = d.Room();
    if (count == 0) return;
    SoundRun& run = RunFor(d.sound, f);
    const uint8_t* bytes = data.Here();
    const size_t samples = static_cast<size_t>(count) * f.channels;
    run.samples.reserve(run.samples.size() + samples);
    for (size_t i = 0; i < samples; ++i) {
        if (f.bytesPerSample == 1) {
            run.samples.push_back(static_cast<int16_t>((bytes[i] - 128) * 256));
        } else {
            const auto low = static_cast<uint16_t>(bytes[2 * i]);
            const auto high = static_cast<uint16_t>(bytes[2 * i + 1]);
            run.samples.push_back(static_cast<int16_t>(low | high << 8));
        }
    }
    d.frames += count;
}

bool DecodeSoundData(VocDecoder& d, ByteReader body) {
    uint8_t constant = 0, packing = 0;
    if (!body.U8(constant) || !body.U8(packing)) return true;  // too short to hold sound
    SampleFormat format{.rate = RateOfTimeConstant(constant)};
    if (d.haveExtended) {
        // The extended block's rate, packing and channels replace the
        // block's own.
        format.rate = d.extended.rate;
        format.channels = d.extended.channels;
        packing = d.extended.packing;
        d.haveExtended = false;
    }
    if (packing != kPacking8Bit) return d.Fail("sound packed as kind " + std::to_string(packing) + " is not played");
    if (!RateInRange(format.rate)) return d.Fail("sample rate " + std::to_string(format.rate) + " Hz out of range");
    d.format = format;
    d.haveFormat = true;
    AppendSamples(d, body);
    return true;
}

bool DecodeNewSoundData(VocDecoder& d, ByteReader body) {
    uint32_t rate = 0;
    uint8_t bits = 0, channels = 0;
    uint16_t codec = 0;
    if (!body.U32(rate) || !body.U8(bits) || !body.U8(channels) || !body.U16(codec) || !body.Skip(4)) return true;
    SampleFormat format{.rate = rate, .channels = channels};
    if (codec == kCodec8BitUnsigned && bits == 8) {
        format.bytesPerSample = 1;
    } else if (codec == kCodec16BitSigned && bits == 16) {
        format.bytesPerSample = 2;
    } else {
        return d.Fail("sound of codec " + std::to_string(codec) + " with " + std::to_string(bits) +
                      " bits is not played");
    }
    if (channels != 1 && channels != 2) return d.Fail(std::to_string(channels) + " channels are not played");
    if (!RateInRange(rate)) return d.Fail("sample rate " + std::to_string(rate) + " Hz out of range");
    d.format = format;
    d.haveFormat = true;
    d.haveExtended = false;
    AppendSamples(d, body);
    return true;
}

void DecodeSilence(VocDecoder& d, ByteReader body) {
    uint16_t length = 0;
    uint8_t constant = 0;
    if (!body.U16(length) || !body.U8(constant)) return;
    const uint32_t rate = RateOfTimeConstant(constant);
    uint64_t frames = uint64_t{length} + 1;
    if (frames > d.Room()) frames = d.Room();
    if (frames == 0) return;
    Sound& s = d.sound;
    if (s.runs.empty() || s.runs.back().silentFrames == 0 || s.runs.back().rate != rate) {
        s.runs.push_back(SoundRun{.rate = rate});
    }
    s.runs.back().silentFrames += static_cast<uint32_t>(frames);
    d.frames += frames;
}

bool DecodeExtended(VocDecoder& d, ByteReader body) {
    uint16_t constant = 0;
    uint8_t packing = 0, mode = 0;
    if (!body.U16(constant) || !body.U8(packing) || !body.U8(mode)) return true;
    const uint8_t channels = mode == 1 ? 2 : 1;
    d.extended = ExtendedInfo{.rate = RateOfExtendedConstant(constant, channels), .channels = channels,
                              .packing = packing};
    d.haveExtended = true;
    return true;
}

bool DecodeBlock(VocDecoder& d, uint8_t type, ByteReader body) {
    switch (type) {
    case kSoundData:
        return DecodeSoundData(d, body);
    case kContinuation:
        // Without a sound data block before it, nobody knows its format.
        if (d.haveFormat) AppendSamples(d, body);
        return true;
    case kSilence:
        DecodeSilence(d, body);
        return true;
    case kExtended:
        return DecodeExtended(d, body);
    case kNewSoundData:
        return DecodeNewSoundData(d, body);
    default:
        return true;  // markers, texts, repeats and unknown blocks
    }
}

}  // namespace

bool IsVocFile(const uint8_t* data, size_t size) {
    return size >= kSignatureSize && std::memcmp(data, kSignature, kSignatureSize) == 0;
}

bool DecodeVoc(const uint8_t* data, size_t size, Sound& sound, std::string& error) {
    sound = Sound{};
    if (!IsVocFile(data, size)) {
        error = "not a voice file";
        return false;
    }
    ByteReader file(data, size);
    uint16_t firstBlock = 0;
    if (!file.Skip(kSignatureSize) || !file.U16(firstBlock)) {
        error = "the header is cut short";
        return false;
    }
    // The version and its check word say nothing the blocks do not; some
    // writers got the check wrong, so neither is held against the file.
    if (firstBlock < kHeaderSize || !file.Seek(firstBlock)) {
        error = "the header puts the first block at " + std::to_string(firstBlock) + ", outside the file";
        return false;
    }
    VocDecoder d;
    uint8_t type = 0;
    while (!d.Full() && file.U8(type) && type != kTerminator) {
        uint32_t length = 0;
        if (!file.U24(length)) break;
        if (!DecodeBlock(d, type, file.Take(length))) {
            error = d.error;
            return false;
        }
    }
    if (d.sound.runs.empty()) {
        error = "no sound in the file";
        return false;
    }
    sound = std::move(d.sound);
    return true;
}
